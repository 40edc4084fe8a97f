// A test helper: a C locale with a decimal comma for the duration of a scope.
#pragma once

#include "tests/support/TemporaryFolder.h"

#include <clocale>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

// Sets the C locale's numeric category to one with a decimal comma for the test's duration; when
// the system has none installed, builds one with localedef in a private temporary folder.
class DecimalCommaLocale {
public:
    DecimalCommaLocale()
    {
        saved_ = std::setlocale(LC_NUMERIC, nullptr);
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de_DE", "fr_FR"})
            if (std::setlocale(LC_NUMERIC, name) != nullptr && usesComma())
                return;
        buildLocale();
    }
    ~DecimalCommaLocale()
    {
        std::setlocale(LC_NUMERIC, saved_.c_str());
        if (folder_)
            unsetenv("LOCPATH");
    }
    bool active() const { return usesComma(); }

private:
    static bool usesComma() { return std::localeconv()->decimal_point[0] == ','; }

    void buildLocale()
    {
        try {
            folder_.emplace("bx-locale");
        } catch (const std::runtime_error&) {
            return;
        }
        const std::string folder = folder_->path().string();
        const std::string command = "localedef -i de_DE -f UTF-8 '" + folder + "/de_DE.UTF-8' >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0)
            return;
        setenv("LOCPATH", folder.c_str(), 1);
        std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    }

    std::string saved_;
    std::optional<bxtest::TemporaryFolder> folder_;
};

// The decimal-comma locale as a user's session gives it: in LC_ALL of the environment, taken by the
// C runtime only when the program calls setlocale(LC_ALL, ""), as QCoreApplication's constructor does.
class DecimalCommaEnvironment {
public:
    DecimalCommaEnvironment() : savedCategories_(std::setlocale(LC_ALL, nullptr))
    {
        if (const char* all = std::getenv("LC_ALL"))
            savedAll_ = all;
        if (!locale_.active())
            return;
        name_ = std::setlocale(LC_NUMERIC, nullptr);
        setenv("LC_ALL", name_.c_str(), 1);
        std::setlocale(LC_ALL, savedCategories_.c_str());
    }
    ~DecimalCommaEnvironment()
    {
        if (savedAll_)
            setenv("LC_ALL", savedAll_->c_str(), 1);
        else
            unsetenv("LC_ALL");
        std::setlocale(LC_ALL, savedCategories_.c_str());
    }
    DecimalCommaEnvironment(const DecimalCommaEnvironment&) = delete;
    DecimalCommaEnvironment& operator=(const DecimalCommaEnvironment&) = delete;

    bool available() const { return !name_.empty(); }
    const std::string& name() const { return name_; }

private:
    std::string savedCategories_;
    std::optional<std::string> savedAll_;
    DecimalCommaLocale locale_;
    std::string name_;
};
