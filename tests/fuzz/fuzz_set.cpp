// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a card set from any bytes: it is refused with a problem and nothing
// of it, or it is a set the game can play (6 to 500 cards, none empty, every
// picture within the ceiling) which, written again, reads back the same.

#include "FuzzSupport.h"
#include "cardsets/SetFile.h"
#include "cardsets/ZipArchive.h"
#include "pictures/PictureFile.h"

#include <QGuiApplication>

using namespace quendo;
using fuzz::failed;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    fuzz::quietQt();
    zip::setZipModuleDirs({QStringLiteral(QUENDO_TEST_ZIP_DIR)});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const sets::ReadResult r = sets::readSet(fuzz::bytesOf(data, size));
    if (r.problem != sets::Problem::None) {
        if (!r.set.cards.isEmpty())
            failed("a refused set still has cards");
        if (sets::problemText(r).isEmpty())
            failed("a refusal without a sentence");
        return 0;
    }
    if (r.set.cards.size() < sets::kMinCards || r.set.cards.size() > sets::kMaxCards)
        failed("a set of a wrong number of cards was read", QString::number(r.set.cards.size()));
    if (sets::checkSet(r.set).problem != sets::Problem::None)
        failed("a set was read that could not be written", sets::problemText(sets::checkSet(r.set)));
    const sets::ReadResult again = sets::readSet(sets::writeSet(r.set));
    if (again.problem != sets::Problem::None || !(again.set == r.set))
        failed("a set read, written and read again changed", sets::problemText(again));
    return 0;
}
