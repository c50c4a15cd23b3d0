// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The error reporter window: shows one error, logs its protocol, offers print,
// save, mail and web, and asks how the failing procedure goes on.

#include "errors/Procedure.h"
#include "errors/Protocol.h"

#include <QDialog>
#include <QString>
#include <array>
#include <functional>
#include <optional>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace quendo {

// Product details the reporter needs; the program fills them at start-up.
struct TrapwellConfig {
    QString fileBaseName = QStringLiteral("quendo"); // names the .EPT and .ERR files
    QString folder;                                  // where they are written
    int major = 0, minor = 0, patch = 0;
    QString homepage;
    QString supportMail;
};

class Trapwell : public QDialog, public ErrorReporter {
    Q_OBJECT
public:
    explicit Trapwell(TrapwellConfig config, QWidget* parent = nullptr);

    int OnError(const QString& module, const QString& procedure, const QuendoError& error) override;
    void CallStack(QString& entry);
    void SetProgInfo(const QString& info);

    // The protocol of the current report at the given moment.
    QString protocolText(const QDateTime& when) const;
    QString eptPath() const;
    QString errPath() const;

    // Where printing goes; the default asks with Qt's print dialog. Returns false on failure.
    using PrintFunction = std::function<bool(QWidget*, const QStringList&)>;
    void setPrinter(PrintFunction print) { m_print = std::move(print); }
    // The clock of the protocol; tests fix it.
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    void setSystemInfo(const SystemInfo& info) { m_system = info; }

    void cmdProtocol_Click(int index);
    void cmdContinue_Click(int index);

private:
    void ArrangeFrames();
    void AppendProtocolLog();
    bool writeFile(const QString& path, const QString& text, bool append) const;

    TrapwellConfig m_config;
    int m_choice = Leave;
    bool m_reporting = false;
    mutable std::optional<SystemInfo> m_system; // read at the first protocol, not at start-up
    std::function<QDateTime()> m_clock;
    PrintFunction m_print;

    QGroupBox* framComment;
    QGroupBox* framFehler;
    QGroupBox* framProgInfo;
    QGroupBox* framProtocol;
    QGroupBox* framCallStack;
    QGroupBox* framContinue;
    QLabel* lblComment;
    std::array<QLabel*, 4> lblErrTitel{};
    std::array<QLabel*, 4> lblError{};
    QLabel* lblProgInfo;
    QListWidget* lstCallStack;
    std::array<QPushButton*, 4> cmdProtocol{};
    std::array<QPushButton*, 4> cmdContinue{};
};

// Prints lines in a fixed-pitch font through Qt's print dialog (which also
// offers printing to a PDF file).
bool printWithDialog(QWidget* parent, const QStringList& lines);

} // namespace quendo
