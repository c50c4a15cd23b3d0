// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Message boxes, the text-input box and the desktop services (clipboard, URL
// handler, beep) behind one small interface, so that tests can answer them.

#include <QString>
#include <memory>

class QWidget;

namespace quendo {

enum class MsgIcon { None, Information, Question, Warning, Critical };
enum class MsgButtons { Ok, YesNo };
enum class MsgResult { Ok, Yes, No };

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Texts are shown as plain text, never as markup.
    virtual MsgResult message(QWidget* parent, const QString& title, const QString& text,
                              MsgButtons buttons, MsgIcon icon) = 0;
    // The text entered, or an empty text when the user cancels.
    virtual QString input(QWidget* parent, const QString& title, const QString& prompt) = 0;
    // False when there is no clipboard or it cannot take the text.
    virtual bool setClipboardText(const QString& text) = 0;
    // Opens a web or mail address with the desktop's handler; false when nothing opened it.
    virtual bool openUrl(const QString& address) = 0;
    virtual void beep() = 0;
};

// The Qt implementation used by the program.
std::unique_ptr<Dialogs> makeQtDialogs();

// The dialogs every window uses; the Qt ones unless a test installed others.
Dialogs& dialogs();
void setDialogs(Dialogs* d); // nullptr restores the Qt ones

} // namespace quendo
