/*
 * Builds a temporary directory of ODBC configuration files from the templates and points the
 * environment variables at it. The object has to exist before the driver manager or the driver
 * first reads its configuration. Data sources start empty and are replaced as a whole by
 * WriteDataSources; the destructor removes the files and the directory.
 */
#include "ShippedConfiguration.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <unistd.h>

namespace Orvex::ManagerTest {

std::string FromTemplate(const std::string& in_name, const std::map<std::string, std::string>& in_values)
{
    std::ifstream in(std::string(ORVEX_CONFIG_DIR) + "/" + in_name + ".in");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that cannot be opened also reads as empty, so both end here.
    if (text.empty())
    {
        throw std::runtime_error("no template " + in_name);
    }
    for (const auto& [name, value] : in_values)
    {
        const std::string placeholder = "@" + name + "@";
        for (std::size_t at = text.find(placeholder); std::string::npos != at; at = text.find(placeholder, at))
        {
            text.replace(at, placeholder.size(), value);
            // Continues after the inserted value, so a value containing its own placeholder cannot
            // loop forever.
            at += value.size();
        }
    }
    return text;
}

std::string ShippedDataSource(int in_port)
{
    std::string text = FromTemplate("odbc.ini", {});
    // The leading line break keeps keys that merely end in "Port" from matching.
    const std::string port = "\nPort=";
    const std::size_t at = text.find(port);
    if (std::string::npos == at)
    {
        throw std::runtime_error("the shipped data source has no port");
    }
    // Replaces what lies between "=" and the line's end: in "\nPort=21050\n" at 0 that is 11 - 0 -
    // 6 = 5 characters. On a last line without a break the count runs to the end of the text.
    text.replace(at + port.size(), text.find('\n', at + 1) - at - port.size(), std::to_string(in_port));
    return text;
}

ShippedConfiguration::ShippedConfiguration()
{
    // A writable array, because mkdtemp puts the generated name over the X's.
    char pattern[] = "/tmp/orvex-manager-XXXXXX";
    if (nullptr == mkdtemp(pattern))
    {
        throw std::runtime_error("mkdtemp failed");
    }
    m_directory = pattern;
    std::ofstream(m_directory + "/odbcinst.ini")
        << FromTemplate("odbcinst.ini", { { "ORVEX_DRIVER_FILE", ORVEX_DRIVER_FILE } });
    std::ofstream(m_directory + "/orvex.impalaodbc.ini")
        << FromTemplate("orvex.impalaodbc.ini", { { "ORVEX_MESSAGES_FILES", ORVEX_MESSAGES_DIR } });
    WriteDataSources("");
    // Read by the driver manager and the driver when they first need them.
    setenv("ODBCSYSINI", m_directory.c_str(), 1);
    setenv("ODBCINI", (m_directory + "/odbc.ini").c_str(), 1);
    setenv("ORVEXINI", (m_directory + "/orvex.impalaodbc.ini").c_str(), 1);
}

ShippedConfiguration::~ShippedConfiguration()
{
    // rmdir removes only an empty directory, so a file newly added to the constructor must be
    // listed here too.
    for (const char* name : { "odbcinst.ini", "odbc.ini", "orvex.impalaodbc.ini" })
    {
        std::remove((m_directory + "/" + name).c_str());
    }
    rmdir(m_directory.c_str());
}

void ShippedConfiguration::WriteDataSources(const std::string& in_text) const
{
    // The temporary stream closes at the end of the statement, so the file is complete on return.
    std::ofstream(m_directory + "/odbc.ini", std::ios::trunc) << in_text;
}

} // namespace Orvex::ManagerTest
