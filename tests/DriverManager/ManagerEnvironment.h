#pragma once
// The shipped configuration for the whole test program, made before the
// first call into the driver manager, which this program links.

#include "ShippedConfiguration.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Orvex::ManagerTest {

class ManagerEnvironment : public testing::Environment
{
public:
    void SetUp() override { s_configuration = std::make_unique<ShippedConfiguration>(); }
    void TearDown() override { s_configuration.reset(); }

    static void WriteDataSources(const std::string& in_text) { s_configuration->WriteDataSources(in_text); }

private:
    static inline std::unique_ptr<ShippedConfiguration> s_configuration;
};

} // namespace Orvex::ManagerTest
