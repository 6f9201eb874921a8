#include "SQLEngine/ETree/ETValueExpr.h"

#include "SQLEngine/SEErrorPlace.h"

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* SOURCE_PATH = "ETree/ETValueExpr";
} // namespace

ETParameter* ETValueExpr::GetAsParameter()
{
    SE_THROW_INVALID_OPR("GetAsParameter", SOURCE_PATH);
}

} // namespace SQLEngine
} // namespace Orvex
