#pragma once

#include "DSI/DSIRowCountResult.h"

namespace Orvex::DSI {

// A row-count result holding its count; all bits set means the count is unknown.
class DSISimpleRowCountResult : public DSIRowCountResult
{
public:
    static constexpr std::uintptr_t UNKNOWN_ROW_COUNT = ~std::uintptr_t(0);

    explicit DSISimpleRowCountResult(std::uintptr_t rowCount);

    virtual ~DSISimpleRowCountResult();

    virtual bool HasRowCount() override;

    virtual std::uintptr_t GetRowCount() override;

    virtual void SetRowCount(std::uintptr_t rowCount);

private:
    std::uintptr_t m_rowCount;
};

} // namespace Orvex::DSI
