// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SettingsStore.h"

#include "errors/QuendoError.h"

#include <QSettings>
#include <QStringList>

namespace quendo {

namespace {
const QString Section = QStringLiteral("Optionen");
MemorySettingsStore g_memory;
SettingsStore* g_store = nullptr;
} // namespace

IniSettingsStore::IniSettingsStore(QString path) : m_path(std::move(path)) {}

QString IniSettingsStore::read(const QString& key, const QString& def)
{
    QSettings s(m_path, QSettings::IniFormat);
    s.beginGroup(Section);
    if (!s.contains(key))
        return def;
    const QVariant v = s.value(key);
    // An edited file may hold "a, b", which the INI reader turns into a list;
    // the program only knows texts.
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(QStringLiteral(", "));
    return v.toString();
}

void IniSettingsStore::write(const QString& key, const QString& value)
{
    QSettings s(m_path, QSettings::IniFormat);
    s.beginGroup(Section);
    s.setValue(key, value);
    s.endGroup();
    s.sync();
    if (s.status() != QSettings::NoError)
        throw QuendoError(ErrFileAccess, m_path);
}

SettingsStore& settings() { return g_store ? *g_store : g_memory; }
void setSettingsStore(SettingsStore* store) { g_store = store; }

} // namespace quendo
