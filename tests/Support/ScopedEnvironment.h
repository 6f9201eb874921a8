/*
 * Provides scope guards for process-wide state that tests change: an environment variable and the
 * working directory. Each constructor records the old state and applies the new one, and the
 * destructor puts the old one back. Guards for the same state must end in reverse order, as nested
 * locals do.
 */
#pragma once

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace Orvex::Test {

// Sets (or unsets, for a null value) an environment variable and restores it on exit.
class ScopedEnvironment
{
public:
    ScopedEnvironment(const char* in_name, const char* in_value) : m_name(in_name)
    {
        const char* previous = getenv(in_name);
        m_wasSet = (nullptr != previous);
        if (m_wasSet)
        {
            // Copied, because the text returned by getenv may change with the next setenv.
            m_previous = previous;
        }
        if (nullptr == in_value)
        {
            unsetenv(in_name);
        }
        else
        {
            setenv(in_name, in_value, 1);
        }
    }

    ~ScopedEnvironment()
    {
        if (m_wasSet)
        {
            setenv(m_name.c_str(), m_previous.c_str(), 1);
        }
        else
        {
            unsetenv(m_name.c_str());
        }
    }

    // A copy would restore the variable a second time.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::string m_name;
    std::string m_previous;
    bool m_wasSet = false;
};

// Runs the scope in another working directory.
class ScopedWorkingDirectory
{
public:
    explicit ScopedWorkingDirectory(const std::string& in_directory)
    {
        char buffer[4096];
        if (nullptr != getcwd(buffer, sizeof(buffer)))
        {
            m_previous = buffer;
        }
        m_isChanged = (0 == chdir(in_directory.c_str()));
    }

    ~ScopedWorkingDirectory()
    {
        if (m_isChanged && (0 != chdir(m_previous.c_str())))
        {
            // A destructor cannot report the failure well, and later code would run in the wrong
            // directory.
            std::abort();
        }
    }

    ScopedWorkingDirectory(const ScopedWorkingDirectory&) = delete;
    ScopedWorkingDirectory& operator=(const ScopedWorkingDirectory&) = delete;

private:
    std::string m_previous;
    bool m_isChanged = false;
};

} // namespace Orvex::Test
