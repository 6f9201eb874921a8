#pragma once

#include <clocale>
#include <cstdlib>
#include <string>

namespace Orvex {
namespace Support {
namespace Test {

// Switches LC_ALL to a German (comma-decimal) locale for the life of the object, generating the
// locale into the build tree with localedef when the system has none installed. Active() is false
// when no such locale can be had; the previous locale is restored on destruction.
class CommaDecimalLocale
{
public:
    CommaDecimalLocale()
    {
        const char* current = std::setlocale(LC_ALL, nullptr);
        m_previous = current != nullptr ? current : "C";
        if (TrySet())
        {
            return;
        }
        // Generated before LOCPATH is set: the C library remembers a locale it failed to find.
        const std::string directory = std::string(ORVEX_BINARY_DIR) + "/test-locales";
        const std::string command = "test -d '" + directory + "/de_DE.UTF-8' || { mkdir -p '" + directory +
                                    "' && localedef -i de_DE -f UTF-8 '" + directory +
                                    "/de_DE.UTF-8' >/dev/null 2>&1; }";
        const int status = std::system(command.c_str());
        if (status >= 0)
        {
            setenv("LOCPATH", directory.c_str(), 1);
            TrySet();
        }
        if (!m_active)
        {
            m_failure = "no comma-decimal locale: de_DE.UTF-8 is not installed and localedef (status " +
                        std::to_string(status) +
                        ") could not make one; the locale sources come with the locales package";
        }
    }

    ~CommaDecimalLocale() { std::setlocale(LC_ALL, m_previous.c_str()); }

    CommaDecimalLocale(const CommaDecimalLocale&) = delete;
    CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;

    bool Active() const { return m_active; }
    // Why the locale could not be had.
    const std::string& Failure() const { return m_failure; }

private:
    bool TrySet()
    {
        m_active = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr &&
                   std::localeconv()->decimal_point[0] == ',';
        return m_active;
    }

    std::string m_previous;
    std::string m_failure;
    bool m_active = false;
};

} // namespace Test
} // namespace Support
} // namespace Orvex
