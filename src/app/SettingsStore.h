// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The per-user settings store: texts addressed by key in the section
// "Optionen" of the application "Quendo".

#include <QMap>
#include <QString>
#include <memory>

namespace quendo {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // The stored text, or def when the key does not exist.
    virtual QString read(const QString& key, const QString& def) = 0;
    // Creates or replaces the key; the value is on disk when this returns.
    virtual void write(const QString& key, const QString& value) = 0;
};

// QSettings in INI format, group "Optionen", synced at every write.
class IniSettingsStore : public SettingsStore {
public:
    explicit IniSettingsStore(QString path);
    QString read(const QString& key, const QString& def) override;
    void write(const QString& key, const QString& value) override;

private:
    QString m_path;
};

// An in-memory store for tests and tools.
class MemorySettingsStore : public SettingsStore {
public:
    QString read(const QString& key, const QString& def) override { return values.value(key, def); }
    void write(const QString& key, const QString& value) override { values.insert(key, value); }
    QMap<QString, QString> values;
};

// The store every procedure uses; an in-memory one until the program installs its own.
SettingsStore& settings();
void setSettingsStore(SettingsStore* store);

} // namespace quendo
