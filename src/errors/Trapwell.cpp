// SPDX-License-Identifier: GPL-3.0-or-later
#include "errors/Trapwell.h"

#include "errors/Dialogs.h"
#include "errors/QuendoError.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <cstdio>
#include <dlfcn.h>

#ifndef QUENDO_MODULE_DIR
// The relative folder is appended to the executable's folder by printWithDialog, which looks there
// second.
#define QUENDO_MODULE_DIR "../lib/quendo/sound"
#endif

namespace quendo {

namespace {
// Plain text keeps module names and error details from being read as rich-text markup.
QLabel* plainLabel(QWidget* parent, const QString& name, const QString& text = {})
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    return l;
}
} // namespace

// The clock and the printer are held as replaceable functions, so tests can fix the protocol's
// time and catch printing.
Trapwell::Trapwell(TrapwellConfig config, QWidget* parent)
    : QDialog(parent), m_config(std::move(config)),
      m_clock([] { return QDateTime::currentDateTime(); }), m_print(printWithDialog)
{
    namespace t = trapwell_text;
    setObjectName(QStringLiteral("Trapwell"));
    setWindowTitle(t::WindowTitle);
    setModal(true);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // A fixed-size constraint makes the window shrink and grow with its frames instead of taking a
    // size from the user.
    outer->setSizeConstraint(QLayout::SetFixedSize);

    auto frame = [&](const QString& name, const QString& caption) {
        auto* g = new QGroupBox(caption, this);
        g->setObjectName(name);
        outer->addWidget(g);
        return g;
    };

    framComment = frame(QStringLiteral("framComment"), QString());
    lblComment = plainLabel(framComment, QStringLiteral("lblComment"));
    lblComment->setWordWrap(true);
    (new QVBoxLayout(framComment))->addWidget(lblComment);

    framFehler = frame(QStringLiteral("framFehler"), t::FrameError);
    auto* grid = new QGridLayout(framFehler);
    for (int i = 0; i < 4; ++i) {
        lblErrTitel[i] = plainLabel(framFehler, QStringLiteral("lblErrTitel_%1").arg(i), t::ErrTitles[i]);
        lblError[i] = plainLabel(framFehler, QStringLiteral("lblError_%1").arg(i));
        lblError[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        lblError[i]->setMinimumWidth(420);
        grid->addWidget(lblErrTitel[i], i, 0);
        grid->addWidget(lblError[i], i, 1);
    }

    framProgInfo = frame(QStringLiteral("framProgInfo"), t::FrameProgInfo);
    lblProgInfo = plainLabel(framProgInfo, QStringLiteral("lblProgInfo"));
    (new QVBoxLayout(framProgInfo))->addWidget(lblProgInfo);

    framProtocol = frame(QStringLiteral("framProtocol"), t::FrameProtocol);
    auto* protoRow = new QHBoxLayout(framProtocol);
    for (int i = 0; i < 4; ++i) {
        cmdProtocol[i] = new QPushButton(t::ProtocolCaptions[i], framProtocol);
        cmdProtocol[i]->setObjectName(QStringLiteral("cmdProtocol_%1").arg(i));
        // These buttons do not take Enter, so Enter still falls to the Cancel button.
        cmdProtocol[i]->setAutoDefault(false);
        protoRow->addWidget(cmdProtocol[i]);
        connect(cmdProtocol[i], &QPushButton::clicked, this, [this, i] { cmdProtocol_Click(i); });
    }

    framCallStack = frame(QStringLiteral("framCallStack"), t::FrameCallStack);
    lstCallStack = new QListWidget(framCallStack);
    lstCallStack->setObjectName(QStringLiteral("lstCallStack"));
    lstCallStack->setFixedHeight(60);
    (new QVBoxLayout(framCallStack))->addWidget(lstCallStack);

    framContinue = frame(QStringLiteral("framContinue"), t::FrameContinue);
    auto* contRow = new QHBoxLayout(framContinue);
    // Button i reports choice i, so its position matches the ErrorChoice values: Retry 0, Ignore
    // 1, Leave 2, EndProgram 3.
    for (int i = 0; i < 4; ++i) {
        cmdContinue[i] = new QPushButton(t::ContinueCaptions[i], framContinue);
        cmdContinue[i]->setObjectName(QStringLiteral("cmdContinue_%1").arg(i));
        contRow->addWidget(cmdContinue[i]);
        connect(cmdContinue[i], &QPushButton::clicked, this, [this, i] { cmdContinue_Click(i); });
    }
    cmdContinue[Leave]->setDefault(true);
}

QString Trapwell::eptPath() const
{
    return QDir(m_config.folder).filePath(m_config.fileBaseName + QStringLiteral(".EPT"));
}

QString Trapwell::errPath() const
{
    return QDir(m_config.folder).filePath(m_config.fileBaseName + QStringLiteral(".ERR"));
}

int Trapwell::OnError(const QString& module, const QString& procedure, const QuendoError& error)
{
    // The labels are the report's only store of the error; protocolText reads them back, so the
    // protocol always shows what the window shows.
    lblError[0]->setText(QStringLiteral("%1 (%2)").arg(error.number()).arg(error.description()));
    lblError[1]->setText(module);
    lblError[2]->setText(procedure);
    lblError[3]->setText(QString::number(error.line()));
    // The version line is filled only while empty, so a text given through SetProgInfo stays.
    if (lblProgInfo->text().isEmpty())
        lblProgInfo->setText(progInfoLine(m_config.fileBaseName, m_config.major, m_config.minor, m_config.patch));
    // Every override cursor is removed (a busy cursor, say), since a nested stack would leave one
    // still shown over the dialog.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    ArrangeFrames();
    // The report is logged before the window opens, so it is in the .EPT file even when the user
    // ends the program.
    AppendProtocolLog();
    dialogs().beep();

    // A report that arrives while one is on screen (from a timer, say) is
    // logged, and its procedure is left; the dialog cannot be shown twice.
    if (m_reporting)
        return Leave;
    m_reporting = true;
    m_choice = Leave; // closing the window by other means counts as Cancel
    // exec() runs a nested event loop until a Continue button calls done(); m_reporting stays true
    // meanwhile to catch reports raised from inside that loop.
    exec();
    m_reporting = false;
    return m_choice;
}

void Trapwell::CallStack(QString& entry)
{
    // The entry is changed in place, so the caller gets back the time-stamped text, for example
    // "14:02:07 frmQuendo.Form_Load".
    entry = QTime::currentTime().toString(QStringLiteral("HH:mm:ss")) + QLatin1Char(' ') + entry;
    // The newest entry goes on top and the list keeps at most 20, deleting the oldest items it
    // takes out.
    lstCallStack->insertItem(0, entry);
    while (lstCallStack->count() > 20)
        delete lstCallStack->takeItem(lstCallStack->count() - 1);
}

void Trapwell::SetProgInfo(const QString& info) { lblProgInfo->setText(info); }

void Trapwell::ArrangeFrames()
{
    for (QGroupBox* g : {framComment, framFehler, framProgInfo, framProtocol, framCallStack, framContinue})
        g->setVisible(true);
    for (int i = 0; i < 4; ++i) {
        cmdProtocol[i]->setVisible(true);
        cmdContinue[i]->setVisible(true);
    }
    lblComment->setText(trapwell_text::Comment);
    adjustSize();
    // The window is centred on its screen, or on the primary screen when it has none yet; with a
    // 1920 x 1080 screen at 0,0 and a 600 x 500 window it moves to 660, 290.
    if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect r = s->geometry();
        move(r.x() + (r.width() - width()) / 2, r.y() + (r.height() - height()) / 2);
    }
}

QString Trapwell::protocolText(const QDateTime& when) const
{
    ProtocolData d;
    d.progInfo = lblProgInfo->text();
    for (int i = 0; i < 4; ++i)
        d.errorLines[i] = lblError[i]->text();
    for (int i = 0; i < lstCallStack->count(); ++i)
        d.callStack << lstCallStack->item(i)->text();
    d.when = when;
    // System information is read once, at the first protocol, and kept for later ones;
    // setSystemInfo fills it beforehand.
    if (!m_system)
        m_system = currentSystemInfo();
    d.system = *m_system;
    return BuildProtocol(d);
}

bool Trapwell::writeFile(const QString& path, const QString& text, bool append) const
{
    // The folder is created first so that a fresh configuration folder does not make the first
    // write fail.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(append ? (QIODevice::WriteOnly | QIODevice::Append) : (QIODevice::WriteOnly | QIODevice::Truncate)))
        return false;
    const QByteArray bytes = (text + QStringLiteral("\r\n")).toUtf8();
    // Success needs every byte written and the flush to succeed; the added CR LF separates
    // protocols appended one after another.
    return f.write(bytes) == bytes.size() && f.flush();
}

void Trapwell::AppendProtocolLog()
{
    // An unwritable log must not stop the report.
    writeFile(eptPath(), protocolText(m_clock()), true);
}

void Trapwell::cmdContinue_Click(int index)
{
    m_choice = index;
    done(QDialog::Accepted); // hides the window and ends the modal report
}

void Trapwell::cmdProtocol_Click(int index)
{
    // The protocol is built afresh with the current time, so each command carries the moment it
    // was chosen.
    const QString protocol = protocolText(m_clock());
    const QString title = QApplication::applicationName();
    switch (index) {
    case 0:
        m_print(this, wrapForPrint(protocol));
        break;
    case 1: {
        const QString file = errPath();
        // An existing file is replaced only on Yes; closing the question or answering No leaves it
        // alone.
        if (QFile::exists(file)
            && dialogs().message(this, title, QStringLiteral("Vorhandene Datei '") + file + QStringLiteral("' überschreiben ?"),
                                 MsgButtons::YesNo, MsgIcon::None) != MsgResult::Yes)
            return;
        if (writeFile(file, protocol, false))
            dialogs().message(this, title,
                              QStringLiteral("Das Fehlerprotokoll wurde in die Datei '") + file + QStringLiteral("' geschrieben !"),
                              MsgButtons::Ok, MsgIcon::None);
        else
            dialogs().message(this, title,
                              QStringLiteral("Die Datei '") + file + QStringLiteral("' konnte nicht geschrieben werden.\r\n")
                                  + QStringLiteral("The file could not be written."),
                              MsgButtons::Ok, MsgIcon::Warning);
        break;
    }
    case 2:
        // The user is told before the mail program opens, since its window may cover the message.
        dialogs().message(
            this, title,
            QStringLiteral("Es wird jetzt Ihr Standard-Email-Programm aufgerufen. Die Fehlerbeschreibung sowie das Fehlerprotokoll\r\n"
                           "wurden zu Ihrer Bequemlichkeit in die Zwischenablage kopiert.\r\n"
                           "\r\n"
                           "Bitte fügen Sie den Inhalt der Zwischenablage in Ihre Email ein, indem Sie in Ihrem Email-Programm\r\n"
                           "die Tasten [Strg] und [Einfg] gleichzeitig betätigen. Alternativ können Sie den Inhalt in die EMail\r\n"
                           "einfügen, indem Sie den Befehl 'Einfügen' aus dem Menü 'Bearbeiten' ausführen."),
            MsgButtons::Ok, MsgIcon::None);
        dialogs().setClipboardText(protocol);
        dialogs().openUrl(QStringLiteral("mailto:") + m_config.supportMail.trimmed());
        break;
    case 3:
        dialogs().setClipboardText(protocol);
        dialogs().openUrl(m_config.homepage);
        break;
    default:
        break;
    }
}

bool printWithDialog(QWidget* parent, const QStringList& lines)
{
    // Printing is the module quendo_print.so (Qt PrintSupport): the program
    // starts without the printing libraries, which only this rare command
    // needs. Loaded once and kept.
    using Print = bool (*)(QWidget*, const QStringList&);
    // The static lambda runs only at the first call. Its result, the entry point or nullptr, is
    // kept, so later calls neither search nor load again and, after a failure, simply return
    // false.
    static const Print print = []() -> Print {
        const QString dir = QCoreApplication::applicationDirPath();
        QString problem;
        // The executable's own folder is searched before the module folder; the first file found
        // that has the entry wins, and a failure there is kept as the problem text while the
        // search goes on.
        for (const QString& folder : {dir, dir + QStringLiteral("/" QUENDO_MODULE_DIR)}) {
            const QString path = folder + QStringLiteral("/quendo_print.so");
            if (!QFile::exists(path))
                continue;
            // RTLD_NOW resolves all of the module's symbols at once, so a broken module fails here
            // and not during printing.
            if (void* module = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL)) {
                if (auto entry = reinterpret_cast<Print>(dlsym(module, "quendo_print_lines")))
                    return entry;
                problem = path + QStringLiteral(" has no entry");
            } else {
                problem = QString::fromLocal8Bit(dlerror());
            }
        }
        std::fprintf(stderr, "quendo: no printing (%s)\n",
                     qPrintable(problem.isEmpty() ? QStringLiteral("quendo_print.so is missing") : problem));
        return nullptr;
    }();
    return print && print(parent, lines);
}

} // namespace quendo
