// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The options' rows of play with switches: off, one switch or two
// ("SwitchAccess"), how long one switch's frame rests on each step
// ("ScanSeconds") and the second switch's key ("SecondSwitch"), each stored
// the moment it changes.

#include <QPushButton>
#include <QWidget>

class QComboBox;
class QDoubleSpinBox;
class QLabel;

namespace quendo {

// A button that takes the next key pressed as its key (Escape keeps the old one).
class KeyButton : public QPushButton {
    Q_OBJECT
public:
    explicit KeyButton(QWidget* parent = nullptr);
    void setKey(int key);
    int key() const { return m_key; }
    bool listening() const { return m_listening; }

signals:
    void keyChosen(int key);

protected:
    bool event(QEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void listen(bool on);
    int m_key = 0;
    bool m_listening = false;
};

class SwitchRows : public QWidget {
public:
    explicit SwitchRows(QWidget* page);

private:
    void cmbSwitchAccess_Click();
    void spnScanTime_Changed();
    void cmdSecondSwitch_Chosen(int key);
    void showChoices();

    QLabel* lblSwitchAccess = nullptr;
    QComboBox* cmbSwitchAccess = nullptr;
    QLabel* lblScanTime = nullptr;
    QDoubleSpinBox* spnScanTime = nullptr;
    QLabel* lblSecondSwitch = nullptr;
    KeyButton* cmdSecondSwitch = nullptr;
};

} // namespace quendo
