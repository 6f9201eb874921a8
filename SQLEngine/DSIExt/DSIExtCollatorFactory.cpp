/*
 * Resolves collation numbers and names and builds collators, asking the custom hooks first and
 * making the engine's own choice only when a hook gives no answer. The number hooks use -1 for no
 * answer and the collator hook an empty pointer. An override that handles only some inputs
 * therefore leaves the rest to the engine.
 */
#include "SQLEngine/DSIExt/DSIExtCollatorFactory.h"

#include "SQLEngine/DSIExt/DSIExtCollator.h"
#include "SQLEngine/DSIExt/DSIExtUnicodeCollator.h"
#include "SQLEngine/SESqlErrorException.h"

namespace Orvex {
namespace SQLEngine {

namespace {

// A custom collation cannot be numbered -1, but 0 from a hook counts as an answer.
const int NO_ANSWER = -1;
const int BINARY_COLLATION = 0;

} // namespace

int DSIExtCollatorFactory::GetDefaultCollation(short code)
{
    const int custom = GetDefaultCustomCollation(code);
    return (NO_ANSWER == custom) ? BINARY_COLLATION : custom;
}

int DSIExtCollatorFactory::GetCollationByName(const Support::orvex_wstring& name)
{
    const int custom = GetCustomCollationByName(name);
    if (NO_ANSWER != custom)
    {
        return custom;
    }
    // The hook was asked first, so a data source can give this name a collation of its own.
    if (name.IsEqual(Support::orvex_wstring("BINARY"), false))
    {
        return BINARY_COLLATION;
    }
    throw SESqlErrorException(SESqlError(InvalidCollationName), {name});
}

Support::SharedPtr<ICollator> DSIExtCollatorFactory::CreateCollator(
    const DSI::DSICollatingSequence& sequence, Support::EncodingType encoding)
{
    Support::SharedPtr<ICollator> custom = CreateCustomCollator(sequence, encoding);
    if (!custom.IsNull())
    {
        return custom;
    }
    if (0 != sequence.m_collatorKind)
    {
        return Support::SharedPtr<ICollator>(new DSIExtUnicodeCollator(sequence, encoding));
    }
    return Support::SharedPtr<ICollator>(new DSIExtCollator());
}

Support::SharedPtr<ICollator> DSIExtCollatorFactory::CreateCustomCollator(
    const DSI::DSICollatingSequence&, Support::EncodingType)
{
    return Support::SharedPtr<ICollator>();
}

int DSIExtCollatorFactory::GetDefaultCustomCollation(short)
{
    return NO_ANSWER;
}

int DSIExtCollatorFactory::GetCustomCollationByName(const Support::orvex_wstring&)
{
    return NO_ANSWER;
}

} // namespace SQLEngine
} // namespace Orvex
