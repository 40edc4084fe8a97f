// Leaks inside system libraries that a program cannot free (the font caches of fontconfig, the
// session bus of D-Bus), left out of LeakSanitizer's report in sanitizer builds.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n";
}
