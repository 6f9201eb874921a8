#include "SQLEngine/ETree/Boolean/ETScreeningPredicate.h"

#include "SQLEngine/SEErrorPlace.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

namespace {
// The place this error reports is fixed, so that diagnostics stay the same across builds.
constexpr const char* ERROR_PATH = "ETree/Boolean/ETScreeningPredicate";
constexpr int MISSING_CONDITION_LINE = 21;
} // namespace

ETScreeningPredicate::ETScreeningPredicate(Support::AutoPtr<ETBooleanExpr> condition) : m_condition(std::move(condition))
{
    if (m_condition.IsNull())
    {
        throw SEInvalidArgumentException(SE_EK_INVALID_ARG, SEErrorPlace(ERROR_PATH, MISSING_CONDITION_LINE));
    }
}

} // namespace SQLEngine
} // namespace Orvex
