#pragma once

#include "DSI/Metadata/DSIMetadataFilter.h"

#include <cstdint>
#include <memory>

namespace Orvex::Support {
class SqlTypeMetadata;
}

namespace Orvex::DSI {

// A 16-bit argument: SQLSpecialColumns' Scope (the cell's scope must be at
// least as wide; NULL passes) or SQLGetTypeInfo's DataType (equal).
class SmallIntMetadataFilter : public DSIMetadataFilter
{
public:
    SmallIntMetadataFilter(DSIOutputMetadataColumnTag tag, std::int16_t value);

    virtual ~SmallIntMetadataFilter();

    using DSIMetadataFilter::Filter;

    virtual bool Filter() const override;

    virtual Support::SqlData* GetSqlData() const override;

    virtual void LogFilter(Support::ILogger* log) const override;

    virtual void Accept(DSIMetadataRestrictionGenerator* generator) const override;

    std::int16_t GetInt16FilterValue() const
    {
        return m_value;
    }

private:
    std::int16_t m_value;
    std::unique_ptr<Support::SqlTypeMetadata> m_metadata;
    std::unique_ptr<Support::SqlData> m_data;
};

} // namespace Orvex::DSI
