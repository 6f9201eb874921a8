#pragma once
// unixODBC's files for this test program alone, made from the shipped
// templates: the driver registered by its shipped name, the driver's own file
// with its shipped settings, a data-source file the tests write sections to.

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace Orvex::ManagerTest {

inline constexpr const char DRIVER_NAME[] = "Orvex Impala ODBC Driver";

class ManagerEnvironment : public testing::Environment
{
public:
    void SetUp() override;
    void TearDown() override;

    // Replaces the content of odbc.ini, the data sources of the tests.
    static void WriteDataSources(const std::string& in_text);

    static const std::string& Directory() { return s_directory; }

private:
    static inline std::string s_directory;
};

inline constexpr const char DATA_SOURCE_NAME[] = "Orvex Impala";

// The text of a shipped template with its placeholders filled.
std::string FromTemplate(const std::string& in_name, const std::map<std::string, std::string>& in_values);

// The shipped data source, pointed at a port of the loopback address.
std::string ShippedDataSource(int in_port);

} // namespace Orvex::ManagerTest
