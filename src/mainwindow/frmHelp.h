// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The help window: the help page of the current language, compiled into the
// program, in a browser of its own beside the game. One window at a time; the
// help command brings it back to the front at its first topic.

#include <QDialog>
#include <QString>
#include <QUrl>

class QPushButton;
class QTextBrowser;

namespace quendo {

// The help page of a language index; English where a language has none.
QUrl helpPage(int langIndex);

// The page's text with the places of the user's files filled in, each
// path as plain text.
QString helpHtml(const QString& page, const QString& picsDir, const QString& dataDir, const QString& settingsFile);

class frmHelp : public QDialog {
    Q_OBJECT
public:
    explicit frmHelp(QWidget* parent = nullptr);

    // Shows the page of the current language from its first topic.
    void showContents();
    // After a switch of language: that language's page; the same language keeps its place.
    void followLanguage();

private:
    QTextBrowser* txtHelp;
    QPushButton* cmdContents;
    QPushButton* cmdClose;
    int m_langIndex = -1; // the language of the page shown
};

// Opens the help window of `owner` (or brings it to the front) in the current language.
void showHelpWindow(QWidget* owner);

} // namespace quendo
