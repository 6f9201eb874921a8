#pragma once

#include "SQLEngine/ETree/Relational/ETBinaryRelationalExpr.h"

namespace Orvex {
namespace SQLEngine {

// UNION ALL: every row of the left branch, then every row of the right branch, duplicates kept.
// A bookmark carries the branch it was taken on, so that going to it also makes that branch the
// one values are read from, whatever buffer the caller keeps it in.
class ETUnionAll : public ETBinaryRelationalExpr
{
public:
    // A null branch is "InvalidArgument".
    ETUnionAll(Support::AutoPtr<ETRelationalExpr> left, Support::AutoPtr<ETRelationalExpr> right);

    void AcceptVisitor(ETNodeVisitor* visitor) override;
    ETNodeType GetNodeType() const override { return ET_NT_UNION_ALL; }
    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETUnionAll"); }

    // Left branch first; back on the left branch after Open and Reset.
    void Open(DSI::DSICursorType cursorType) override;
    void Close() override;
    void Reset() override;
    bool IsOpen() override;

    // From the branch of the current row.
    bool RetrieveData(std::uint16_t column, ETDataRequest& request) override;
    std::uint16_t GetColumnCount() override;
    bool GetDataNeeded(std::uint16_t column) override;
    // The sum; not known when either branch's is, or when the sum does not fit.
    std::size_t GetRowCount() override;
    bool IsOffsetSupported() override;

    // The branches' size and one byte naming the branch, when both branches have bookmarks of one
    // size; otherwise 0 (no bookmarks), which the engine relies on.
    unsigned short GetBookmarkSize() override;
    void GetBookmark(unsigned char* out) override;
    // Positions the branch the bookmark names and reads from it from then on; false for a bookmark
    // naming no branch.
    bool GotoBookmark(const unsigned char* bookmark) override;

protected:
    bool DoMove(const ETMoveRequest& request) override;

private:
    ETRelationalExpr* CurrentBranch() const { return m_onLeft ? GetLeft() : GetRight(); }

    bool m_onLeft = true;
};

} // namespace SQLEngine
} // namespace Orvex
