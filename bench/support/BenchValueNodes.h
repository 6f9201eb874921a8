// Value-node pieces the execution-tree benches share: type metadata made through the factory, and a
// value node that costs next to nothing, so what a bench measures is the node above it.
#pragma once

#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/ETree/ETValueExpr.h"
#include "SQLEngine/SEErrorPlace.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "tests/SQLEngine/ETree/ETValueTestSupport.h"

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace Orvex
{
namespace Bench
{

inline std::unique_ptr<Support::SqlTypeMetadata> Type(short sqlType, short scale = 0)
{
    ETTestSupport::EnsureTypeFactories();
    std::unique_ptr<Support::SqlTypeMetadata> type(
        Support::SingletonWrapperT<Support::SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
            sqlType, false, Support::TDW_BUFFER_OWNED));
    type->SetScale(scale);
    return type;
}

// Delivers its rows in turn by assignment into the holder, as a column of a table scan does.
template <typename T>
class RowValue : public SQLEngine::ETValueExpr
{
public:
    explicit RowValue(std::vector<T> rows) : m_rows(std::move(rows)) {}

    void AcceptVisitor(SQLEngine::ETNodeVisitor* visitor) override { visitor->DefaultVisit(this); }
    SQLEngine::ETNodeType GetNodeType() const override { return SQLEngine::ET_NT_COLUMN_REF; }
    unsigned int GetChildCount() const override { return 0; }
    SQLEngine::ETNode* GetChild(unsigned int) override { SE_THROW_INVALID_ARG("RowValue"); }
    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("RowValue"); }
    void Close() override {}
    bool IsOpen() override { return true; }
    void Open() override {}
    bool RetrieveData(SQLEngine::ETDataRequest& request) override
    {
        *static_cast<T*>(request.GetSqlData()->GetBuffer()) = m_rows[m_next];
        m_next = (m_next + 1 == m_rows.size()) ? 0 : m_next + 1;
        return false;
    }

private:
    std::vector<T> m_rows;
    std::size_t m_next = 0;
};

} // namespace Bench
} // namespace Orvex
