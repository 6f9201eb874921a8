// Descriptor exports.
#include "ODBC/CInterface/CInterfaceUtilities.h"
#include "ODBC/CInterface/ExportFrame.h"

using namespace Orvex::ODBC;

// These descriptor entry points read, write and copy descriptor fields and records. All but the
// copy run a Descriptor method inside ExportFrame::Run. Narrow forms convert only the fields that
// hold text and leave the other values alone, while the wide forms convert nothing. The copy
// involves two handles, so it carries out the frame's steps itself: log the entry, find both
// descriptors, raise the event, then call the target.
ORVEX_EXPORT SQLRETURN SQL_API SQLGetDescFieldW(
    SQLHDESC DescriptorHandle, SQLSMALLINT RecNumber, SQLSMALLINT FieldIdentifier, SQLPOINTER Value, SQLINTEGER BufferLength,
    SQLINTEGER* StringLength)
{
    return ExportFrame::Run<Descriptor>(DescriptorHandle, SQL_API_SQLGETDESCFIELD, "SQLGetDescFieldW", [&](Descriptor& d) {
        return d.SQLGetDescFieldW(RecNumber, FieldIdentifier, Value, BufferLength, StringLength);
    });
}

ORVEX_EXPORT SQLRETURN SQL_API SQLGetDescField(
    SQLHDESC DescriptorHandle, SQLSMALLINT RecNumber, SQLSMALLINT FieldIdentifier, SQLPOINTER Value, SQLINTEGER BufferLength,
    SQLINTEGER* StringLength)
{
    return ExportFrame::Run<Descriptor, CATCH_MEMORY>(DescriptorHandle, SQL_API_SQLGETDESCFIELD, "SQLGetDescField", [&](Descriptor& d) {
        // The field decides how Value is read, so this test comes before the length check: a field
        // that is not text may come with a negative marker such as SQL_IS_POINTER (-4) in
        // BufferLength.
        if (!CInterfaceUtilities::IsStringDescField(FieldIdentifier))
        {
            return d.SQLGetDescFieldW(RecNumber, FieldIdentifier, Value, BufferLength, StringLength);
        }
        if (BufferLength < 0)
        {
            return ExportFrame::Refuse(d, CInterfaceUtilities::InvalidLength());
        }
        // Field text is measured in bytes, so capacity and the returned length are byte counts on
        // both sides of the conversion.
        return CInterfaceUtilities::OutputInBytes<SQLINTEGER>(
            &d.GetDiagManager(), Value, BufferLength, StringLength, [&](SQLPOINTER out, SQLINTEGER capacity, SQLINTEGER* length) {
                return d.SQLGetDescFieldW(RecNumber, FieldIdentifier, out, capacity, length);
            });
    });
}

ORVEX_EXPORT SQLRETURN SQL_API SQLSetDescFieldW(
    SQLHDESC DescriptorHandle, SQLSMALLINT RecNumber, SQLSMALLINT FieldIdentifier, SQLPOINTER Value, SQLINTEGER BufferLength)
{
    return ExportFrame::Run<Descriptor>(DescriptorHandle, SQL_API_SQLSETDESCFIELD, "SQLSetDescFieldW", [&](Descriptor& d) {
        return d.SQLSetDescFieldW(RecNumber, FieldIdentifier, Value, BufferLength);
    });
}

ORVEX_EXPORT SQLRETURN SQL_API SQLSetDescField(
    SQLHDESC DescriptorHandle, SQLSMALLINT RecNumber, SQLSMALLINT FieldIdentifier, SQLPOINTER Value, SQLINTEGER BufferLength)
{
    return ExportFrame::Run<Descriptor, CATCH_MEMORY>(DescriptorHandle, SQL_API_SQLSETDESCFIELD, "SQLSetDescField", [&](Descriptor& d) {
        // For a field such as SQL_DESC_DATA_PTR the pointer is itself the value, so it must be
        // passed on without being read. A null Value takes the same path, as there is no text to
        // widen.
        if (!CInterfaceUtilities::IsStringDescField(FieldIdentifier) || (nullptr == Value))
        {
            return d.SQLSetDescFieldW(RecNumber, FieldIdentifier, Value, BufferLength);
        }
        if (CInterfaceUtilities::IsInvalidInputLength(BufferLength))
        {
            return ExportFrame::Refuse(d, CInterfaceUtilities::InvalidLength());
        }
        CInterfaceUtilities::WideBuffer wide;
        // As with connection attributes, true asks for the widened length in the byte unit that
        // field calls use.
        const SQLINTEGER length = CInterfaceUtilities::WidenInput(static_cast<SQLCHAR*>(Value), BufferLength, true, wide);
        // The buffer is destroyed when the lambda returns, so the pointer given to the descriptor
        // is good for this call only.
        return d.SQLSetDescFieldW(RecNumber, FieldIdentifier, wide.data(), length);
    });
}

ORVEX_EXPORT SQLRETURN SQL_API SQLGetDescRecW(
    SQLHDESC DescriptorHandle, SQLSMALLINT RecNumber, SQLWCHAR* Name, SQLSMALLINT BufferLength, SQLSMALLINT* StringLength,
    SQLSMALLINT* Type, SQLSMALLINT* SubType, SQLLEN* Length, SQLSMALLINT* Precision, SQLSMALLINT* Scale, SQLSMALLINT* Nullable)
{
    return ExportFrame::Run<Descriptor>(DescriptorHandle, SQL_API_SQLGETDESCREC, "SQLGetDescRecW", [&](Descriptor& d) {
        return d.SQLGetDescRecW(RecNumber, Name, BufferLength, StringLength, Type, SubType, Length, Precision, Scale, Nullable);
    });
}

ORVEX_EXPORT SQLRETURN SQL_API SQLGetDescRec(
    SQLHDESC DescriptorHandle, SQLSMALLINT RecNumber, SQLCHAR* Name, SQLSMALLINT BufferLength, SQLSMALLINT* StringLength,
    SQLSMALLINT* Type, SQLSMALLINT* SubType, SQLLEN* Length, SQLSMALLINT* Precision, SQLSMALLINT* Scale, SQLSMALLINT* Nullable)
{
    return ExportFrame::Run<Descriptor, CATCH_MEMORY>(DescriptorHandle, SQL_API_SQLGETDESCREC, "SQLGetDescRec", [&](Descriptor& d) {
        // The length is checked only when a name is wanted: a null Name with BufferLength -1 still
        // returns the record's other fields.
        if ((nullptr != Name) && (BufferLength < 0))
        {
            return ExportFrame::Refuse(d, CInterfaceUtilities::InvalidLength());
        }
        // The name length is in characters here, unlike the byte lengths of SQLGetDescField, so
        // the two helpers must not be swapped.
        return CInterfaceUtilities::OutputInCharacters<SQLSMALLINT>(
            &d.GetDiagManager(), Name, BufferLength, StringLength, false, true, [&](SQLWCHAR* out, SQLSMALLINT capacity, SQLSMALLINT* length) {
                return d.SQLGetDescRecW(RecNumber, out, capacity, length, Type, SubType, Length, Precision, Scale, Nullable);
            });
    });
}

ORVEX_EXPORT SQLRETURN SQL_API SQLSetDescRec(
    SQLHDESC DescriptorHandle, SQLSMALLINT RecNumber, SQLSMALLINT Type, SQLSMALLINT SubType, SQLLEN Length, SQLSMALLINT Precision,
    SQLSMALLINT Scale, SQLPOINTER Data, SQLLEN* StringLength, SQLLEN* Indicator)
{
    return ExportFrame::Run<Descriptor>(DescriptorHandle, SQL_API_SQLSETDESCREC, "SQLSetDescRec", [&](Descriptor& d) {
        // No argument is text, so one form serves both kinds of caller. Data, StringLength and
        // Indicator are deferred pointers in ODBC and must stay valid for as long as the
        // descriptor uses them.
        return d.SQLSetDescRec(RecNumber, Type, SubType, Length, Precision, Scale, Data, StringLength, Indicator);
    });
}

ORVEX_EXPORT SQLRETURN SQL_API SQLCopyDesc(SQLHDESC SourceDescHandle, SQLHDESC TargetDescHandle)
{
    // One frame for the pair: the target receives the copy and any failure,
    // the event names the source's connection.
    EventHandlerHelper events(SQL_API_SQLCOPYDESC, Driver::s_dsiEventHandler);
    try
    {
        // Entry is logged before the lookups, so that a call with a bad handle leaves a trace too,
        // and inside the try, so that a failure here is also caught.
        Orvex::Support::ILogger* log = ExportFrame::Enter("SQLCopyDesc");
        Descriptor* target = HandleTraits<Descriptor>::Find(Driver::s_driver, TargetDescHandle);
        Descriptor* source = HandleTraits<Descriptor>::Find(Driver::s_driver, SourceDescHandle);
        // Either handle missing ends the call the same way. A valid source with an unknown target
        // returns here, before any event is raised.
        if ((nullptr == target) || (nullptr == source))
        {
            return ExportFrame::InvalidHandle(log, "SQLCopyDesc", HandleTraits<Descriptor>::INVALID_TEXT);
        }
        // This has to follow the null test, because it dereferences source to find the connection.
        events.Raise(HandleTraits<Descriptor>::EVENT, HandleTraits<Descriptor>::Counterpart(*source));
        // The call runs opposite to the argument order: the second handle's descriptor pulls from
        // the first.
        return target->SQLCopyDesc(source);
    }
    catch (...)
    {
        // No C++ exception may cross the C interface, so everything is caught. The target pointer
        // is out of scope here, so the report goes by its handle.
        return ExportFrame::ReportGeneral<Descriptor>(TargetDescHandle, "SQLCopyDesc");
    }
}
