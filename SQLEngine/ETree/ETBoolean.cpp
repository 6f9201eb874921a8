#include "SQLEngine/ETree/ETBoolean.h"

#include "SQLEngine/SEErrorPlace.h"

namespace Orvex {
namespace SQLEngine {

namespace {
// The place this error reports is fixed, so that diagnostics stay the same across builds.
constexpr const char* SOURCE_PATH = "Include/SQLEngine/Executor/ETree/ETBoolean";
constexpr int NEGATION_LINE = 120;
} // namespace

ETBoolean ETBoolean::operator!() const
{
    switch (m_value)
    {
        case ET_TRUE:
            return ET_FALSE;
        case ET_FALSE:
            return ET_TRUE;
        case ET_UNKNOWN:
            return ET_UNKNOWN;
    }
    throw SEInvalidOperationException(SE_EK_INVALID_OPR, SEErrorPlace("operator!", SOURCE_PATH, NEGATION_LINE));
}

} // namespace SQLEngine
} // namespace Orvex
