#include "ManagerEnvironment.h"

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
            at += value.size();
        }
    }
    return text;
}

std::string ShippedDataSource(int in_port)
{
    std::string text = FromTemplate("odbc.ini", {});
    const std::string port = "\nPort=";
    const std::size_t at = text.find(port);
    if (std::string::npos == at)
    {
        throw std::runtime_error("the shipped data source has no port");
    }
    text.replace(at + port.size(), text.find('\n', at + 1) - at - port.size(), std::to_string(in_port));
    return text;
}

void ManagerEnvironment::SetUp()
{
    char pattern[] = "/tmp/orvex-manager-it-XXXXXX";
    if (nullptr == mkdtemp(pattern))
    {
        throw std::runtime_error("mkdtemp failed");
    }
    s_directory = pattern;
    std::ofstream(s_directory + "/odbcinst.ini") << FromTemplate("odbcinst.ini", { { "ORVEX_DRIVER_FILE", ORVEX_DRIVER_FILE } });
    std::ofstream(s_directory + "/orvex.impalaodbc.ini")
        << FromTemplate("orvex.impalaodbc.ini", { { "ORVEX_MESSAGES_FILES", ORVEX_MESSAGES_DIR } });
    WriteDataSources("");
    // Read before the first call into the driver manager, which this program links.
    setenv("ODBCSYSINI", s_directory.c_str(), 1);
    setenv("ODBCINI", (s_directory + "/odbc.ini").c_str(), 1);
    setenv("ORVEXINI", (s_directory + "/orvex.impalaodbc.ini").c_str(), 1);
}

void ManagerEnvironment::TearDown()
{
    for (const char* name : { "odbcinst.ini", "odbc.ini", "orvex.impalaodbc.ini" })
    {
        std::remove((s_directory + "/" + name).c_str());
    }
    rmdir(s_directory.c_str());
}

void ManagerEnvironment::WriteDataSources(const std::string& in_text)
{
    std::ofstream(s_directory + "/odbc.ini", std::ios::trunc) << in_text;
}

namespace {
const testing::Environment* const ENVIRONMENT = testing::AddGlobalTestEnvironment(new ManagerEnvironment);
}

} // namespace Orvex::ManagerTest
