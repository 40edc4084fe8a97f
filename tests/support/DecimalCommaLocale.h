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
