#pragma once

#include "ODBC/DataConversion/OutputDataSourceAdaptor.h"

#include <memory>

namespace Orvex
{
namespace ODBC
{
class DiagManager;

// Moves one SQL value into one application buffer; the two kinds share the
// source and the position given with diagnostics.
class OutputDataConverter
{
public:
    virtual ~OutputDataConverter() = default;

    DiagManager* GetDiagManager() const { return m_diagManager; }
    SQLUSMALLINT GetColumn() const { return m_column; }
    OutputDataSourceAdaptor* GetSource() const { return m_source.get(); }

    void ResetSqlData(Support::SqlData* data) { m_source->ResetSqlData(data); }

    // -1 in the indicator; 22002 "NullIndPtrNotSupplied" without one.
    void SetTargetNull(SQLLEN* indicator) const;

protected:
    // Takes the source.
    OutputDataConverter(DiagManager* diag, OutputDataSourceAdaptor* source);

    std::unique_ptr<OutputDataSourceAdaptor> m_source;
    DiagManager* m_diagManager;
    int m_row = 0;
    SQLUSMALLINT m_column;

private:
    OutputDataConverter(const OutputDataConverter&) = delete;
    OutputDataConverter& operator=(const OutputDataConverter&) = delete;
};
}
}
