// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/SwitchRows.h"

#include "app/Settings.h"
#include "errors/Procedure.h"
#include "game/GameState.h"
#include "language/Lang.h"
#include "language/TextIds.h"
#include "switches/SwitchInput.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLocale>
#include <QSignalBlocker>

namespace quendo {

namespace {

// The form name that every Procedure in these rows is given; frmOpt.cpp uses the same name for its
// own handlers and as the dialog's object name.
const QString Form = QStringLiteral("frmOpt");

// The label's buddy is the row's control, so the "&" key in the language's text moves the focus to
// that control.
QLabel* rowLabel(QWidget* parent, const QString& name, int text, QWidget* buddy)
{
    auto* l = new QLabel(GetLang(text), parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setBuddy(buddy);
    return l;
}

} // namespace

KeyButton::KeyButton(QWidget* parent) : QPushButton(parent)
{
    // A click only starts listening; event() then takes the next key press and decides the key.
    connect(this, &QPushButton::clicked, this, [this] { listen(true); });
}

// Stores the key and ends listening, so the caption names the key again. It emits no keyChosen, so
// showChoices can show a key without storing it.
void KeyButton::setKey(int key)
{
    m_key = key;
    listen(false);
}

void KeyButton::listen(bool on)
{
    m_listening = on;
    // While listening, the caption asks for a key; otherwise switchKeyText names m_key.
    setText(on ? GetLang(text::PressAKey) : switchKeyText(m_key));
}

bool KeyButton::event(QEvent* e)
{
    // Listening, every key is a candidate, Tab too; Space and Enter are the first switch already.
    if (m_listening && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        switch (k) {
        // Escape ends listening and leaves m_key unchanged.
        case Qt::Key_Escape: listen(false); break;
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
        // Lone modifiers and unknown codes are swallowed while listening goes on, so the button
        // still waits for a real key.
        case Qt::Key_unknown: break;
        default:
            setKey(k);
            emit keyChosen(k);
        }
        // Every key press is consumed while listening, so Tab cannot move the focus and the
        // dialog's keys cannot act on it.
        return true;
    }
    // Accepting ShortcutOverride makes Qt deliver the key as a KeyPress here, instead of firing a
    // window shortcut such as the dialog's Ctrl+Tab.
    if (m_listening && e->type() == QEvent::ShortcutOverride) {
        e->accept();
        return true;
    }
    return QPushButton::event(e);
}

// Leaving the button ends listening with no choice made, as Escape does.
void KeyButton::focusOutEvent(QFocusEvent* e)
{
    if (m_listening)
        listen(false);
    QPushButton::focusOutEvent(e);
}

SwitchRows::SwitchRows(QWidget* page) : QWidget(page)
{
    setObjectName(QStringLiteral("switchRows"));
    auto* g = new QGridLayout(this);
    g->setContentsMargins(0, 8, 0, 0);
    g->setVerticalSpacing(8);
    g->setHorizontalSpacing(10);
    cmbSwitchAccess = new QComboBox(this);
    cmbSwitchAccess->setObjectName(QStringLiteral("cmbSwitchAccess"));
    for (int t : {text::SwitchesOff, text::OneSwitch, text::TwoSwitches})
        cmbSwitchAccess->addItem(GetLang(t));
    spnScanTime = new QDoubleSpinBox(this);
    spnScanTime->setObjectName(QStringLiteral("spnScanTime"));
    spnScanTime->setRange(kMinScanSeconds, kMaxScanSeconds);
    spnScanTime->setSingleStep(0.5);
    spnScanTime->setDecimals(1);
    // The seconds as the pace page writes them: the language's decimal mark and unit.
    const QString unit = GetLang(text::SecondsUnit);
    const qsizetype at = unit.indexOf(QStringLiteral("%1"));
    // With the unit "%1 s", at is 0, so there is no prefix and the suffix is " s". With no "%1",
    // at is -1 and the suffix falls back to " s".
    spnScanTime->setPrefix(at > 0 ? unit.left(at) : QString());
    spnScanTime->setSuffix(at >= 0 ? unit.mid(at + 2) : QStringLiteral(" s"));
    // Only a comma as the language's mark picks a locale whose decimal separator is a comma. Any
    // other mark shows a point.
    spnScanTime->setLocale(GetLang(text::DecimalMark) == QStringLiteral(",") ? QLocale(QLocale::German)
                                                                            : QLocale(QLocale::English));
    cmdSecondSwitch = new KeyButton(this);
    cmdSecondSwitch->setObjectName(QStringLiteral("cmdSecondSwitch"));
    lblSwitchAccess = rowLabel(this, QStringLiteral("lblSwitchAccess"), text::SwitchAccessLabel, cmbSwitchAccess);
    lblScanTime = rowLabel(this, QStringLiteral("lblScanTime"), text::ScanTimeLabel, spnScanTime);
    lblSecondSwitch = rowLabel(this, QStringLiteral("lblSecondSwitch"), text::SecondSwitchLabel, cmdSecondSwitch);
    // The button's own caption changes with listening, so screen readers take its name from the
    // row's label instead.
    cmdSecondSwitch->setAccessibleName(lblSecondSwitch->text());
    g->addWidget(lblSwitchAccess, 0, 0);
    g->addWidget(cmbSwitchAccess, 0, 1);
    g->addWidget(lblScanTime, 1, 0);
    g->addWidget(spnScanTime, 1, 1);
    g->addWidget(lblSecondSwitch, 2, 0);
    g->addWidget(cmdSecondSwitch, 2, 1);
    // The label column takes the spare width, and the controls keep their size hints.
    g->setColumnStretch(0, 1);
    // Runs before the connects below, so the first values shown call no handler and store nothing.
    showChoices();
    connect(cmbSwitchAccess, &QComboBox::currentIndexChanged, this, &SwitchRows::cmbSwitchAccess_Click);
    connect(spnScanTime, &QDoubleSpinBox::valueChanged, this, &SwitchRows::spnScanTime_Changed);
    connect(cmdSecondSwitch, &KeyButton::keyChosen, this, &SwitchRows::cmdSecondSwitch_Chosen);
}

void SwitchRows::showChoices()
{
    const ProgramState& s = program();
    const QSignalBlocker a(cmbSwitchAccess), b(spnScanTime);
    // A stored value outside 0..2 shows the nearest entry. The state keeps its own value until the
    // list is changed.
    cmbSwitchAccess->setCurrentIndex(std::clamp<int>(s.SwitchAccess, 0, 2));
    spnScanTime->setValue(s.ScanSeconds);
    const int key = switchKeyFrom(s.SecondSwitch);
    // If switchKeyFrom gives 0 for the stored text, the default key is shown, but nothing is
    // written.
    cmdSecondSwitch->setKey(key ? key : switchKeyFrom(keys::SecondSwitch.def));
    // Only what applies: the step with one switch, the second key with two.
    spnScanTime->setEnabled(s.SwitchAccess == 1);
    cmdSecondSwitch->setEnabled(s.SwitchAccess == 2);
}

void SwitchRows::cmbSwitchAccess_Click()
{
    Procedure p{Form, QStringLiteral("cmbSwitchAccess_Click")};
    ProgramState& s = program();
    p.steps({
        [&] { s.SwitchAccess = static_cast<std::int16_t>(cmbSwitchAccess->currentIndex()); },
        [&] { writeSetting(keys::SwitchAccess, integerText(s.SwitchAccess)); },
        [&] { showChoices(); },
    });
}

void SwitchRows::spnScanTime_Changed()
{
    Procedure p{Form, QStringLiteral("spnScanTime_Changed")};
    ProgramState& s = program();
    p.steps({
        [&] { s.ScanSeconds = scanSecondsFrom(QString::number(spnScanTime->value())); },
        [&] { writeSetting(keys::ScanSeconds, QString::number(s.ScanSeconds)); },
    });
}

void SwitchRows::cmdSecondSwitch_Chosen(int key)
{
    Procedure p{Form, QStringLiteral("cmdSecondSwitch_Chosen")};
    ProgramState& s = program();
    p.steps({
        [&] { s.SecondSwitch = QKeySequence(key).toString(QKeySequence::PortableText); },
        [&] { writeSetting(keys::SecondSwitch, s.SecondSwitch); },
    });
}

} // namespace quendo
