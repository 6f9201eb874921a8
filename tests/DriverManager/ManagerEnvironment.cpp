/*
 * Registers the environment during static initialization, before gtest runs any test.
 */
#include "ManagerEnvironment.h"

namespace Orvex::ManagerTest {
namespace {
const testing::Environment* const ENVIRONMENT = testing::AddGlobalTestEnvironment(new ManagerEnvironment);
}
} // namespace Orvex::ManagerTest
