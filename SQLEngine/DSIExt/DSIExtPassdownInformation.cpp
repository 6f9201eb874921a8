/*
 * Both overloads answer yes without reading their argument, so an engine with limits must override
 * them.
 */
#include "SQLEngine/DSIExt/DSIExtPassdownInformation.h"

namespace Orvex {
namespace SQLEngine {

bool DSIExtPassdownInformation::CanHandlePassdown(AEBooleanExpr*)
{
    return true;
}

bool DSIExtPassdownInformation::CanHandlePassdown(AERelationalExpr*)
{
    return true;
}

} // namespace SQLEngine
} // namespace Orvex
