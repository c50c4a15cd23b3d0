// SPDX-License-Identifier: GPL-3.0-or-later
#include "errors/Dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QUrl>

namespace quendo {

namespace {

// Dialogs shown with Qt widgets; dialogs() returns this when no other implementation has been set.
class QtDialogs : public Dialogs {
public:
    MsgResult message(QWidget* parent, const QString& title, const QString& text, MsgButtons buttons,
                      MsgIcon icon) override
    {
        QMessageBox box(parent);
        box.setWindowTitle(title);
        // Plain text, so any markup in a message is shown as written rather than rendered.
        box.setTextFormat(Qt::PlainText);
        // Message texts use CR as a line break too.
        QString shown = text;
        // CRLF is replaced first; replacing the lone CR first would turn each CRLF into two line
        // breaks.
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        box.setText(shown);
        switch (icon) {
        case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
        case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
        case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
        case MsgIcon::Warning: box.setIcon(QMessageBox::Warning); break;
        case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
        }
        if (buttons == MsgButtons::YesNo) {
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(QMessageBox::Yes);
            // Escape or closing the box answers No.
            box.setEscapeButton(QMessageBox::No);
        } else {
            box.setStandardButtons(QMessageBox::Ok);
        }
        const int r = box.exec();
        // With a single button, how the box was closed does not matter.
        if (buttons == MsgButtons::Ok)
            return MsgResult::Ok;
        return r == QMessageBox::Yes ? MsgResult::Yes : MsgResult::No;
    }

    QString input(QWidget* parent, const QString& title, const QString& prompt) override
    {
        QInputDialog dlg(parent);
        dlg.setWindowTitle(title);
        dlg.setLabelText(prompt);
        dlg.setInputMode(QInputDialog::TextInput);
        // The prompt is shown as plain text, like the text of message().
        for (QLabel* l : dlg.findChildren<QLabel*>())
            l->setTextFormat(Qt::PlainText);
        // Cancelling gives a null string.
        return dlg.exec() == QDialog::Accepted ? dlg.textValue() : QString();
    }

    bool setClipboardText(const QString& text) override
    {
        QClipboard* cb = QGuiApplication::clipboard();
        // Returns false without a clipboard, otherwise true once the text is set.
        if (!cb)
            return false;
        cb->clear();
        cb->setText(text);
        return true;
    }

    bool openUrl(const QString& address) override
    {
        const QUrl url(address);
        // A malformed address is refused before any desktop handler is asked.
        return url.isValid() && QDesktopServices::openUrl(url);
    }

    void beep() override { QApplication::beep(); }
};

// Created on first use and kept until exit.
std::unique_ptr<Dialogs> g_qt;
// Set by setDialogs and not owned. While it is set it takes precedence over g_qt, and
// setDialogs(nullptr) goes back to the Qt dialogs.
Dialogs* g_current = nullptr;

} // namespace

std::unique_ptr<Dialogs> makeQtDialogs() { return std::make_unique<QtDialogs>(); }

Dialogs& dialogs()
{
    if (g_current)
        return *g_current;
    if (!g_qt)
        g_qt = makeQtDialogs();
    return *g_qt;
}

void setDialogs(Dialogs* d) { g_current = d; }

} // namespace quendo
