#include "Support/Platform.h"
#include "Support/orvex_wstring.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Orvex::Support;

namespace
{
// The ODBC layer writes application strings through the platform's ODBC
// string converter; the tests read them as UTF-16, unixODBC's SQLWCHAR.
class ODBCTestEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        orvex_wstring::SetDriverManagerEncoding(ENC_UTF_16LE);
        m_platform.reset(new Platform(false));
        Platform::s_platform = m_platform.get();
    }

    void TearDown() override
    {
        Platform::s_platform = nullptr;
        m_platform.reset();
    }

private:
    std::unique_ptr<Platform> m_platform;
};

::testing::Environment* const s_environment = ::testing::AddGlobalTestEnvironment(new ODBCTestEnvironment());
}
