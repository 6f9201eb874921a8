#pragma once

#include "SQLEngine/DSIExt/IIndexMetadata.h"

namespace Orvex {
namespace SQLEngine {

// The engine's plain index description, not useable for seeks.
class DSIExtIndexMetadata : public IIndexMetadata
{
public:
    // Takes every column of `columns`, which is left empty.
    DSIExtIndexMetadata(
        const Support::orvex_wstring& name, DSIExtIndexType type, Support::AutoVector<DSIExtIndexColumn>& columns);

    const Support::AutoVector<DSIExtIndexColumn>& GetIndexColumns() const override { return m_columns; }
    const Support::orvex_wstring& GetName() const override { return m_name; }
    DSIExtIndexType GetType() const override { return m_type; }
    bool IsPrimaryKey() const override { return m_isPrimaryKey; }
    bool IsUnique() const override { return m_isUnique; }

    void SetPrimaryKey(bool isPrimaryKey) { m_isPrimaryKey = isPrimaryKey; }
    void SetUnique(bool isUnique) { m_isUnique = isUnique; }
    void SetType(DSIExtIndexType type) { m_type = type; }

private:
    Support::orvex_wstring m_name;
    DSIExtIndexType m_type;
    Support::AutoVector<DSIExtIndexColumn> m_columns;
    bool m_isPrimaryKey;
    bool m_isUnique;
};

} // namespace SQLEngine
} // namespace Orvex
