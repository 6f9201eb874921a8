#pragma once

#include "CiRequirement.h"
#include "KerberosTestRealm.h"

#include <gtest/gtest.h>

#include <memory>

namespace Orvex::IntegrationTest {

// A suite in a throwaway realm with its own KDC on loopback, made for the suite; its
// variables are set in this process, so a server started from it and the client's
// Kerberos library both read them. Without a realm the tests skip, or fail under CI.
class KerberosRealmSuite : public testing::Test
{
public:
    static void SetUpTestSuite()
    {
        s_realm = std::make_unique<Orvex::Test::KerberosTestRealm>(ORVEX_TEST_REALM_SCRIPT);
        s_realm->ExportEnvironment();
    }

    static void TearDownTestSuite() { s_realm.reset(); }

protected:
    void SetUp() override
    {
        if (!s_realm->Ready())
        {
            ORVEX_SKIP_UNLESS_CI("no test realm could be made (krb5-kdc missing?): " + s_realm->Failure());
        }
    }

    static const Orvex::Test::KerberosTestRealm& Realm() { return *s_realm; }

private:
    static inline std::unique_ptr<Orvex::Test::KerberosTestRealm> s_realm;
};

} // namespace Orvex::IntegrationTest
