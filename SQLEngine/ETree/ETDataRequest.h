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
// The holder is always the request's own; requests over a borrowed holder come with the nodes
// that need them.
class ETDataRequest
{
public:
    // Makes a holder for `metadata`; with `copyMetadata` the request keeps a private copy of the
    // description, otherwise the description is borrowed and must outlive the request.
    ETDataRequest(Support::SqlTypeMetadata* metadata, bool copyMetadata);
    // An empty holder of the same type (values are never copied), with the same offset, size and flags.
    ETDataRequest(const ETDataRequest& other);
    ETDataRequest& operator=(const ETDataRequest& other);
    ~ETDataRequest();

    void Swap(ETDataRequest& other);

    Support::SqlTypeMetadata* GetMetadata() const { return m_metadata; }
    Support::SqlData* GetSqlData() const { return m_sqlData; }
    std::intptr_t GetOffset() const { return m_offset; }
    void SetOffset(std::intptr_t offset) { m_offset = offset; }
    // -1 asks for all of the rest.
    std::intptr_t GetMaxSize() const { return m_maxSize; }
    void SetMaxSize(std::intptr_t maxSize) { m_maxSize = maxSize; }
    bool IsUseDefault() const { return m_useDefault; }
    void SetUseDefault(bool useDefault) { m_useDefault = useDefault; }

private:
    void Initialize(Support::SqlTypeMetadata* metadata);

    Support::SqlTypeMetadata* m_metadata = nullptr;
    Support::SqlData* m_sqlData = nullptr;
    std::intptr_t m_offset = 0;
    std::intptr_t m_maxSize = 0;
    bool m_ownsMetadata;
    bool m_useDefault = false;
};

} // namespace SQLEngine
} // namespace Orvex
