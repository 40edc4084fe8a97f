// The user's settings: named values in sections. The editor reads and writes through this
// interface, so that tests use a temporary file.
#pragma once

#include <QString>

#include <optional>

namespace platform {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    // The stored text of a value; nullopt when it is absent.
    virtual std::optional<QString> value(const QString& section, const QString& name) const = 0;
    virtual void setValue(const QString& section, const QString& name, const QString& text) = 0;
    virtual void remove(const QString& section, const QString& name) = 0;
    // Writes what was set to the store; false when that failed (errorText says why).
    virtual bool sync() = 0;
    virtual QString errorText() const = 0;

    // A whole decimal integer in the int range; the default when absent or unparsable.
    int readInt(const QString& section, const QString& name, int defaultValue) const;
    QString readString(const QString& section, const QString& name, const QString& defaultValue) const;
    void writeInt(const QString& section, const QString& name, int value);
    void writeString(const QString& section, const QString& name, const QString& value);
};

}  // namespace platform
