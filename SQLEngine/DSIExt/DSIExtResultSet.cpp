/*
 * Supplies the answers of a table result that can only be read forward: notifications are ignored,
 * questions about abilities are answered with no, and changes to rows, bookmarks and indexes raise
 * an internal error. A derived class overrides an operation together with the question that
 * announces it.
 */
#include "SQLEngine/DSIExt/DSIExtResultSet.h"

#include "SQLEngine/SEErrorPlace.h"

namespace Orvex {
namespace SQLEngine {

namespace {

const char* const SOURCE_PATH = "DSIExt/DSIExtResultSet.cpp";

} // namespace

void DSIExtResultSet::MarkCell(std::uint16_t)
{
}

DSI::DSIResultType DSIExtResultSet::GetResultType()
{
    return DSI::RESULT_RESULT_SET;
}

void DSIExtResultSet::SetFetchRowsetSize(std::uintptr_t)
{
}

void DSIExtResultSet::AppendRow()
{
    SE_THROW_INVALID_OPR("AppendRow", SOURCE_PATH);
}

void DSIExtResultSet::CreateIndex(
    const Support::orvex_wstring&, std::vector<DSIExtIndexColumn>&, const Support::orvex_wstring&, bool)
{
    SE_THROW_INVALID_OPR("CreateIndex", SOURCE_PATH);
}

void DSIExtResultSet::DeleteRow()
{
    SE_THROW_INVALID_OPR("DeleteRow", SOURCE_PATH);
}

void DSIExtResultSet::DropIndex(const IIndexMetadata*)
{
    SE_THROW_INVALID_OPR("DropIndex", SOURCE_PATH);
}

void DSIExtResultSet::GetBookmark(unsigned char*)
{
    SE_THROW_INVALID_OPR("GetBookmark", SOURCE_PATH);
}

// Goes with GetBookmark and GotoBookmark raising; a class that returns another size has to
// override both.
unsigned short DSIExtResultSet::GetBookmarkSize()
{
    return 0;
}

bool DSIExtResultSet::GotoBookmark(const unsigned char*)
{
    SE_THROW_INVALID_OPR("GotoBookmark", SOURCE_PATH);
}

bool DSIExtResultSet::IsOffsetSupported()
{
    return false;
}

// Raises instead of returning -1, because -1 is a real answer: the joined result does not hold the
// column.
std::int32_t DSIExtResultSet::ResolveColumn(Support::SharedPtr<DSIExtResultSet>, std::uint16_t)
{
    SE_THROW_INVALID_OPR("ResolveColumn", SOURCE_PATH);
}

// Empty, as is OnStartRowUpdate, so a class without work around a row update need not override
// either.
void DSIExtResultSet::OnFinishRowUpdate()
{
}

void DSIExtResultSet::OnStartRowUpdate()
{
}

bool DSIExtResultSet::WriteData(std::uint16_t, Support::SqlData*, std::intptr_t, bool)
{
    SE_THROW_INVALID_OPR("WriteData", SOURCE_PATH);
}

} // namespace SQLEngine
} // namespace Orvex
