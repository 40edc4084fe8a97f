// A C locale whose numeric category uses a decimal comma, for tests that prove number text does
// not depend on the locale.
#pragma once

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <stdlib.h>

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
        if (folder_.empty())
            return;
        unsetenv("LOCPATH");
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    bool active() const { return usesComma(); }

private:
    static bool usesComma() { return std::localeconv()->decimal_point[0] == ','; }

    void buildLocale()
    {
        std::string folder = (std::filesystem::temp_directory_path() / "bx-locale-XXXXXX").string();
        if (mkdtemp(folder.data()) == nullptr)
            return;
        folder_ = folder;
        const std::string command = "localedef -i de_DE -f UTF-8 '" + folder + "/de_DE.UTF-8' >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0)
            return;
        setenv("LOCPATH", folder.c_str(), 1);
        std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    }

    std::string saved_;
    std::string folder_;
};
