// A temporary folder "Brellix" for the settings file BxEdit.ini, which a test can block, mend or fill
// with what another program left there.
#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class SettingsFolder {
public:
    QString folder() const { return m_dir.filePath("Brellix"); }
    QString path() const { return folder() + "/BxEdit.ini"; }
    // A file beside the folder.
    QString beside(const QString& name) const { return m_dir.filePath(name); }

    void write(const QByteArray& bytes) const
    {
        ASSERT_TRUE(QDir().mkpath(folder()));
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The folder as a plain file: nothing can be written beneath it, whoever runs the test.
    void block() const
    {
        QDir(folder()).removeRecursively();
        QFile blocker(folder());
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    void mend() const { ASSERT_TRUE(QFile::remove(folder())); }

    // Files QSettings reads with a format error.
    static QByteArray randomBytes()
    {
        QByteArray bytes;
        for (int i = 0; i < 512; ++i)
            bytes.append(char((i * 73 + 11) % 256));
        return bytes;
    }
    // As a Windows editor writes it: a UTF-8 BOM and CR LF line ends.
    static QByteArray windowsText(const QByteArray& lines)
    {
        QByteArray text = lines;
        text.replace("\n", "\r\n");
        return "\xEF\xBB\xBF" + text;
    }

private:
    QTemporaryDir m_dir;
};
