#pragma once
// unixODBC's files in a scratch directory, made from the shipped templates:
// the driver registered by its shipped name, the driver's own file with its
// shipped settings, and a data-source file the caller fills. The variables
// that point there are set for the process while the object lives.

#include <map>
#include <string>

namespace Orvex::ManagerTest {

inline constexpr const char DRIVER_NAME[] = "Orvex Impala ODBC Driver";
inline constexpr const char DATA_SOURCE_NAME[] = "Orvex Impala";

class ShippedConfiguration
{
public:
    ShippedConfiguration();
    ~ShippedConfiguration();

    ShippedConfiguration(const ShippedConfiguration&) = delete;
    ShippedConfiguration& operator=(const ShippedConfiguration&) = delete;

    // Replaces the content of odbc.ini.
    void WriteDataSources(const std::string& in_text) const;

    const std::string& Directory() const { return m_directory; }

private:
    std::string m_directory;
};

// The text of a shipped template with its placeholders filled.
std::string FromTemplate(const std::string& in_name, const std::map<std::string, std::string>& in_values);

// The shipped data source, pointed at a port of the loopback address.
std::string ShippedDataSource(int in_port);

} // namespace Orvex::ManagerTest
