// SPDX-License-Identifier: GPL-3.0-or-later
// Loading a user picture from any file content through the one picture
// reader: it gives a picture within the size ceiling or the invalid-picture
// error, and never more memory than the ceiling allows (scripts/fuzz runs it
// with a malloc limit, so one huge allocation is a finding).

#include "FuzzSupport.h"
#include "pictures/PictureFile.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

using namespace quendo;
using fuzz::failed;

namespace {
QString g_file;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    static QTemporaryDir dir;
    // No extension, as a user's file may have none: the content decides the format.
    g_file = dir.filePath(QStringLiteral("cardset"));
    fuzz::quietQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::writeInput(g_file, data, size);
    try {
        const QImage image = readPicture(g_file, ErrFileNotFound);
        if (image.isNull() || !pictureSizeAllowed(image.size()))
            failed("a picture beyond the ceiling was read");
    } catch (const QuendoError& e) {
        if (e.number() != ErrInvalidPicture)
            failed("an existing file gave another error than an invalid picture", QString::number(e.number()));
    }
    return 0;
}
