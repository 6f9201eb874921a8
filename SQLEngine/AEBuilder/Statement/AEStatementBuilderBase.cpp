/*
 * RequireEngine runs its null check inside the member initialiser, so the exception leaves before
 * the constructor body, and a derived builder's constructor body never runs on a null engine.
 */
#include "SQLEngine/AEBuilder/Statement/AEStatementBuilderBase.h"

#include "SQLEngine/SEErrorPlace.h"

namespace Orvex {
namespace SQLEngine {

namespace {

constexpr const char* SOURCE_PATH = "AEBuilder/Statement/AEStatementBuilderBase";

DSIExtSqlDataEngine* RequireEngine(DSIExtSqlDataEngine* dataEngine)
{
    if (nullptr == dataEngine)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    return dataEngine;
}

} // namespace

AEStatementBuilderBase::AEStatementBuilderBase(DSIExtSqlDataEngine* dataEngine)
    : m_dataEngine(RequireEngine(dataEngine))
{
}

} // namespace SQLEngine
} // namespace Orvex
