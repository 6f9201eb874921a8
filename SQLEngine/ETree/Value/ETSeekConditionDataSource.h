#pragma once

#include "SQLEngine/DSIExt/DSIExtKeySegment.h"
#include "SQLEngine/ETree/ETCacheInvalidationListener.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/ETValueExpr.h"
#include "SQLEngine/ETree/Value/ETSeekConditionDataConversionStatus.h"
#include "Support/SharedPtr.h"

namespace Orvex {
namespace Support {
class SqlData;
class SqlTypeMetadata;
} // namespace Support
namespace SQLEngine {

// Supplies one key value of an index seek from a value expression, as a key segment that points
// into storage the source owns. It listens to the relations the expression reads: the value is
// evaluated again only after one of them has moved.
class ETSeekConditionDataSource : public ETCacheInvalidationListener
{
public:
    ~ETSeekConditionDataSource() override;

    ETSeekConditionDataSource(const ETSeekConditionDataSource&) = delete;
    ETSeekConditionDataSource& operator=(const ETSeekConditionDataSource&) = delete;

    // Brings the segment up to date when the cache is invalid, then clears that mark. True when
    // the value was evaluated again; `status` receives the status of the segment now held.
    // A failure leaves the mark set, so the next update evaluates again.
    virtual bool UpdateData(ETSeekConditionDataConversionStatus& status) = 0;

    // Valid until the next update. "InvalidOperation" while the probe lies outside the column
    // type's range (no value is held then).
    const DSIExtKeySegment& GetData() const;

    // Not owned by the caller.
    ETValueExpr* GetValueExpr() { return m_valueExpr.Get(); }

    // Removes one trailing code unit of zero bytes from a non-NULL character or wide-character
    // value; any other value is left alone.
    static void RemoveNullTerminator(Support::SqlData& data);

protected:
    // The request holds values of a private copy of `metadata`, whole (no size limit). With
    // `nullAsEmpty` a NULL value becomes the empty key instead of the NULL key. "InvalidArgument"
    // for a null expression or metadata, "InvalidOperation" for a type whose holders would not
    // own their buffers.
    ETSeekConditionDataSource(Support::SharedPtr<ETValueExpr> valueExpr, Support::SqlTypeMetadata* metadata,
        bool nullAsEmpty);

    // Fills the request's holder from the expression: NULL mark cleared, whole value, one
    // trailing terminator removed.
    Support::SqlData& RetrieveProbe();

    // Points the segment at the holder's bytes, without copying them.
    void SetData(Support::SqlData& data);
    // The NULL segment.
    void ClearData();

    ETSeekConditionDataConversionStatus GetStatus() const { return m_status; }
    void SetStatus(ETSeekConditionDataConversionStatus status) { m_status = status; }

    ETDataRequest& GetRequest() { return m_request; }

private:
    Support::SharedPtr<ETValueExpr> m_valueExpr;
    ETDataRequest m_request;
    ETSeekConditionDataConversionStatus m_status = SEEK_DATA_EXACT;
    DSIExtKeySegment m_segment;
    bool m_isNullAsEmpty;
};

} // namespace SQLEngine
} // namespace Orvex
