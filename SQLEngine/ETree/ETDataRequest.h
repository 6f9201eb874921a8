#pragma once

#include <cstdint>

namespace Orvex {
namespace Support {
class SqlData;
class SqlTypeMetadata;
} // namespace Support
namespace SQLEngine {

// The envelope in which a value travels through the execution tree: a value holder of the wanted
// type, and the offset and size of the piece wanted, so that long values can come in pieces.
// A request owns the holder it made; one built around a caller's holder owns nothing and has no
// description. Offset and maximum size start at 0: callers that want the whole value set -1.
class ETDataRequest
{
public:
    // A new description of that SQL type and signedness and a holder for it, both owned.
    ETDataRequest(short sqlType, bool isUnsigned);
    // Around a holder the caller keeps; "InvalidArgument" for null.
    explicit ETDataRequest(Support::SqlData* data);
    // Makes a holder for `metadata`; with `copyMetadata` the request keeps a private copy of the
    // description, otherwise the description is borrowed and must outlive the request.
    ETDataRequest(Support::SqlTypeMetadata* metadata, bool copyMetadata);
    // Same offset, size and flags. A request that owns its holder gives an empty holder of the same
    // type (values are never copied); one over a caller's holder gives a second request on it.
    ETDataRequest(const ETDataRequest& other);
    ETDataRequest& operator=(const ETDataRequest& other);
    ~ETDataRequest();

    void Swap(ETDataRequest& other);

    // Re-aim the request as the matching constructor would build it, releasing what it owned;
    // offset, maximum size and the default flag start again. A failure leaves it as it was.
    void CreateSqlData(short sqlType, bool isUnsigned);
    void CreateSqlData(Support::SqlTypeMetadata* metadata, bool copyMetadata);
    void SetSqlData(Support::SqlData* data);

    Support::SqlTypeMetadata* GetMetadata() const { return m_metadata; }
    Support::SqlData* GetSqlData() const { return m_sqlData; }
    std::intptr_t GetOffset() const { return m_offset; }
    void SetOffset(std::intptr_t offset) { m_offset = offset; }
    // -1 asks for all of the rest.
    std::intptr_t GetMaxSize() const { return m_maxSize; }
    void SetMaxSize(std::intptr_t maxSize) { m_maxSize = maxSize; }
    bool OwnsSqlData() const { return m_ownsSqlData; }
    bool OwnsMetadata() const { return m_ownsMetadata; }
    bool IsUseDefault() const { return m_useDefault; }
    void SetUseDefault(bool useDefault) { m_useDefault = useDefault; }

private:
    void Initialize(Support::SqlTypeMetadata* metadata);

    Support::SqlTypeMetadata* m_metadata = nullptr;
    Support::SqlData* m_sqlData = nullptr;
    std::intptr_t m_offset = 0;
    std::intptr_t m_maxSize = 0;
    bool m_ownsSqlData = false;
    bool m_ownsMetadata = false;
    bool m_useDefault = false;
};

} // namespace SQLEngine
} // namespace Orvex
