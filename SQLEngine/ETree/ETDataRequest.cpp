/*
 * Pairs a data holder with the type description it was made from, and tracks ownership of each
 * separately. Owned parts are deleted in the destructor, while borrowed ones are left to the
 * caller. The replacing methods and assignment build a complete second request and swap with it,
 * so a failure while building leaves this one unchanged, and the old parts go when the temporary
 * is destroyed.
 */
#include "SQLEngine/ETree/ETDataRequest.h"

#include "SQLEngine/SEErrorPlace.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

#include <memory>
#include <utility>

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* SOURCE_PATH = "ETree/ETDataRequest";

// A description of the same type with the source's encoding, sizes, precision and scale.
std::unique_ptr<Support::SqlTypeMetadata> CopyOf(const Support::SqlTypeMetadata& source)
{
    std::unique_ptr<Support::SqlTypeMetadata> copy(
        Support::SingletonWrapperT<Support::SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
            source.GetSqlType(), source.IsUnsigned(), Support::TDW_BUFFER_OWNED));
    // The factory call takes just the type, the sign and the buffer mode, so the remaining
    // attributes are carried over one by one.
    copy->SetEncoding(source.GetEncoding());
    copy->SetLengthOrIntervalPrecision(source.GetLengthOrIntervalPrecision());
    copy->SetOctetLength(source.GetOctetLength());
    copy->SetPrecision(source.GetPrecision());
    copy->SetScale(source.GetScale());
    return copy;
}
} // namespace

ETDataRequest::ETDataRequest(short sqlType, bool isUnsigned) : m_ownsMetadata(true)
{
    // The destructor does not run when a constructor throws, so the description stays in a
    // unique_ptr until the holder has been created.
    std::unique_ptr<Support::SqlTypeMetadata> metadata(
        Support::SingletonWrapperT<Support::SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
            sqlType, isUnsigned, Support::TDW_BUFFER_OWNED));
    m_sqlData = Support::SingletonWrapperT<Support::SqlDataFactory>::s_instance->CreateNewSqlData(metadata.get());
    m_ownsSqlData = true;
    m_metadata = metadata.release();
}

ETDataRequest::ETDataRequest(Support::SqlData* data) : m_sqlData(data)
{
    if (nullptr == data)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
}

// m_ownsMetadata has to be set before Initialize runs, because Initialize reads it to choose
// between copying and borrowing.
ETDataRequest::ETDataRequest(Support::SqlTypeMetadata* metadata, bool copyMetadata) : m_ownsMetadata(copyMetadata)
{
    Initialize(metadata);
}

// Ownership of the description is taken over as a mode: an owning request gets its own duplicate,
// a borrowing one points at the same description. The value in an owned holder is not copied.
ETDataRequest::ETDataRequest(const ETDataRequest& other)
    : m_offset(other.m_offset), m_maxSize(other.m_maxSize), m_ownsMetadata(other.m_ownsMetadata),
      m_useDefault(other.m_useDefault)
{
    if (!other.m_ownsSqlData)
    {
        // A caller's holder is shared, never copied: the caller keeps it.
        m_sqlData = other.m_sqlData;
        return;
    }
    // A fresh holder of the same type, whose default flag starts clear.
    Initialize(other.m_metadata);
}

ETDataRequest& ETDataRequest::operator=(const ETDataRequest& other)
{
    // The copy comes first, so assigning a request to itself leaves it whole.
    ETDataRequest copy(other);
    Swap(copy);
    return *this;
}

ETDataRequest::~ETDataRequest()
{
    if (m_ownsSqlData)
    {
        delete m_sqlData;
    }
    if (m_ownsMetadata)
    {
        delete m_metadata;
    }
}

// The ownership flags must travel with their pointers; otherwise one request would delete what it
// borrowed and the other would leak what it owned.
void ETDataRequest::Swap(ETDataRequest& other)
{
    std::swap(m_metadata, other.m_metadata);
    std::swap(m_sqlData, other.m_sqlData);
    std::swap(m_offset, other.m_offset);
    std::swap(m_maxSize, other.m_maxSize);
    std::swap(m_ownsSqlData, other.m_ownsSqlData);
    std::swap(m_ownsMetadata, other.m_ownsMetadata);
    std::swap(m_useDefault, other.m_useDefault);
}

void ETDataRequest::CreateSqlData(short sqlType, bool isUnsigned)
{
    ETDataRequest fresh(sqlType, isUnsigned);
    // Every field is exchanged, so an offset or maximum size set earlier is replaced by the fresh
    // request's as well.
    Swap(fresh);
}

void ETDataRequest::CreateSqlData(Support::SqlTypeMetadata* metadata, bool copyMetadata)
{
    ETDataRequest fresh(metadata, copyMetadata);
    Swap(fresh);
}

void ETDataRequest::SetSqlData(Support::SqlData* data)
{
    ETDataRequest fresh(data);
    Swap(fresh);
}

void ETDataRequest::Initialize(Support::SqlTypeMetadata* metadata)
{
    if (nullptr == metadata)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    std::unique_ptr<Support::SqlTypeMetadata> copy;
    if (m_ownsMetadata)
    {
        copy = CopyOf(*metadata);
        // From here the holder is built from the private copy, not from the caller's description.
        metadata = copy.get();
    }
    m_sqlData = Support::SingletonWrapperT<Support::SqlDataFactory>::s_instance->CreateNewSqlData(metadata);
    m_ownsSqlData = true;
    // The copy is released only now, so it is still freed if creating the holder throws.
    m_metadata = m_ownsMetadata ? copy.release() : metadata;
    m_useDefault = false;
}

} // namespace SQLEngine
} // namespace Orvex
