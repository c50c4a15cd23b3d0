// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/frmHelp.h"

#include "app/Paths.h"
#include "game/GameState.h"
#include "language/Lang.h"
#include "language/TextIds.h"
#include "pictures/UserPictures.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

namespace quendo {

namespace {
// An empty language text falls back to the given one, so a control never shows a blank caption.
QString textOr(int key, const QString& fallback)
{
    const QString t = GetLang(key);
    return t.isEmpty() ? fallback : t;
}
} // namespace

// Only indexes 0, 3, 5 and 6 have their own page; 1 and any other index get English. Index 3, for
// example, gives qrc:/help/help_it.html.
QUrl helpPage(int langIndex)
{
    QString code;
    switch (langIndex) {
    case 0: code = QStringLiteral("de"); break;
    case 3: code = QStringLiteral("it"); break;
    case 5: code = QStringLiteral("es"); break;
    case 6: code = QStringLiteral("fr"); break;
    default: code = QStringLiteral("en"); break;
    }
    return QUrl(QStringLiteral("qrc:/help/help_%1.html").arg(code));
}

// Every placeholder is replaced with the path in the platform's separators, HTML-escaped so a path
// containing & or < shows as text.
QString helpHtml(const QString& page, const QString& picsDir, const QString& dataDir, const QString& settingsFile)
{
    QString html = page;
    html.replace(QLatin1String("@PICS@"), QDir::toNativeSeparators(picsDir).toHtmlEscaped());
    html.replace(QLatin1String("@DATA@"), QDir::toNativeSeparators(dataDir).toHtmlEscaped());
    html.replace(QLatin1String("@SETTINGS@"), QDir::toNativeSeparators(settingsFile).toHtmlEscaped());
    return html;
}

frmHelp::frmHelp(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmHelp"));
    // Closing destroys the window; showHelpWindow then builds a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);

    txtHelp = new QTextBrowser(this);
    // One look for every page; the pages hold only their text.
    if (QFile css(QStringLiteral(":/help/help.css")); css.open(QIODevice::ReadOnly))
        txtHelp->document()->setDefaultStyleSheet(QString::fromUtf8(css.readAll()));
    txtHelp->setObjectName(QStringLiteral("txtHelp"));
    // Links are followed inside the browser; none are handed to the system.
    txtHelp->setOpenLinks(true);
    txtHelp->setOpenExternalLinks(false);
    cmdContents = new QPushButton(this);
    cmdContents->setObjectName(QStringLiteral("cmdContents"));
    cmdContents->setAutoDefault(false);
    cmdClose = new QPushButton(this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // Enter closes the window; the contents button never takes the default.
    cmdClose->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdContents);
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtHelp, 1);
    layout->addLayout(buttons);

    connect(cmdContents, &QPushButton::clicked, this, &frmHelp::showContents);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);

    // Big enough to read without scrolling sideways, small enough to see the game beside it.
    const QScreen* s = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
    // Without any screen a 1024×768 area is assumed, and the window is not moved.
    const QRect avail = s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
    // On a 1920×1080 area: min(760, 1728) = 760 wide, min(900, 918) = 900 high.
    resize(std::min(760, avail.width() * 9 / 10), std::min(900, avail.height() * 17 / 20));
    if (s)
        move(avail.center() - rect().center());
}

void frmHelp::showContents()
{
    const QString title = textOr(text::Help, QStringLiteral("?"));
    setWindowTitle(QApplication::applicationName() + QStringLiteral(" - ") + title);
    cmdContents->setText(textOr(text::HelpContents, QStringLiteral("<<")));
    cmdClose->setText(textOr(text::HelpClose, QStringLiteral("OK")));

    // The language shown is kept, so followLanguage can tell when it has changed.
    m_langIndex = program().LangIndex;
    // The URL's path, such as /help/help_de.html, becomes the resource path :/help/help_de.html. A
    // page that cannot be read leaves an empty page, which is still shown.
    QFile file(QLatin1Char(':') + helpPage(m_langIndex).path());
    QString page;
    if (file.open(QIODevice::ReadOnly))
        page = QString::fromUtf8(file.readAll());
    txtHelp->setHtml(helpHtml(page, userPicturesFolder(), paths::dataDir(), paths::settingsFile()));
    // Each call starts again at the top of the contents.
    txtHelp->verticalScrollBar()->setValue(0);
    txtHelp->setFocus();
}

void frmHelp::followLanguage()
{
    // Reloads only when the program's language differs from the one shown.
    if (program().LangIndex != m_langIndex)
        showContents();
}

void showHelpWindow(QWidget* owner)
{
    // A help window that is a direct child of the owner is reused; without an owner a new window
    // is made each time.
    frmHelp* w = owner ? owner->findChild<frmHelp*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!w)
        w = new frmHelp(owner);
    w->showContents();
    w->show();
    w->raise();
    w->activateWindow();
}

} // namespace quendo
