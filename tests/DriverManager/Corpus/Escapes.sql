# ODBC SQL with escape sequences over the sample data, one case each: "== Name",
# an optional "-- params:" line (type value; ...; types int and text), then the
# statement. The expected file of a case holds the texts the server received,
# then the columns and rows, or the error.

== FnConcat
SELECT id, {fn CONCAT(name, city)} FROM sales.customers ORDER BY id

== FnConcatNested
SELECT {fn CONCAT({fn CONCAT(city, ', ')}, name)} FROM sales.customers WHERE id = 1

== FnAscii
SELECT {fn ASCII(name)} FROM sales.customers WHERE id = 1

== FnCase
SELECT {fn LCASE(city)}, {fn UCASE(city)}, {fn LOWER(name)}, {fn UPPER(name)} FROM sales.customers WHERE id = 1

== FnLeftRight
SELECT {fn LEFT(name, 3)}, {fn RIGHT(name, 4)} FROM sales.customers WHERE id = 1

== FnLengthAndLocate
SELECT {fn LENGTH(city)}, {fn LOCATE('o', city)}, {fn LOCATE('o', city, 3)} FROM sales.customers WHERE id = 1

== FnTrim
SELECT {fn CONCAT({fn LTRIM('  a  ')}, '|')}, {fn CONCAT({fn RTRIM('  a  ')}, '|')} FROM sales.customers WHERE id = 1

== FnRepeatAndSpace
SELECT {fn REPEAT('ab', 3)}, {fn CONCAT({fn SPACE(2)}, 'x')} FROM sales.customers WHERE id = 1

== FnReplace
SELECT {fn REPLACE(city, 'o', '0')} FROM sales.customers WHERE id = 1

== FnSubstringAndInsert
SELECT {fn SUBSTRING(name, 5, 8)}, {fn INSERT(name, 1, 3, 'Eve')} FROM sales.customers WHERE id = 1

== FnSoundexIsRefused
SELECT {fn SOUNDEX(name)} FROM sales.customers

== FnNumeric
SELECT {fn ABS(-2)}, {fn CEILING(1.2)}, {fn FLOOR(1.8)}, {fn ROUND(2.567, 2)}, {fn SIGN(-3)}, {fn MOD(7, 3)}, {fn POWER(2, 10)}, {fn SQRT(16)} FROM sales.customers WHERE id = 1

== FnTranscendental
SELECT {fn EXP(0)}, {fn LOG(1)}, {fn LOG10(100)}, {fn SIN(0)}, {fn COS(0)}, {fn TAN(0)}, {fn ASIN(0)}, {fn ACOS(1)}, {fn ATAN(0)}, {fn DEGREES(0)}, {fn RADIANS(0)}, {fn COT(1)} FROM sales.customers WHERE id = 1

== FnAtan2IsRefused
SELECT {fn ATAN2(1, 1)} FROM sales.customers

== FnPiAndRand
SELECT {fn PI()}, {fn RAND(7)} FROM sales.customers WHERE id = 1

== FnDateParts
SELECT {fn YEAR(since)}, {fn MONTH(since)}, {fn DAYOFMONTH(since)}, {fn HOUR(since)}, {fn MINUTE(since)}, {fn SECOND(since)} FROM sales.customers WHERE id = 3

== FnQuarterAndMonthName
SELECT id, {fn QUARTER(since)}, {fn MONTHNAME(since)} FROM sales.customers ORDER BY id

== FnWeekAndNow
SELECT {fn WEEK(since)}, {fn NOW()}, {fn CURRENT_TIMESTAMP()} FROM sales.customers WHERE id = 1

== FnDayOfWeekIsRefused
SELECT {fn DAYOFWEEK(since)} FROM sales.customers

== FnCurdateIsRefused
SELECT {fn CURDATE()} FROM sales.customers

== FnIfnull
SELECT id, {fn IFNULL(city, 'nowhere')} FROM sales.customers ORDER BY id

== FnUserIsRefused
SELECT {fn USER()} FROM sales.customers

== TimestampAdd
SELECT {fn TIMESTAMPADD(SQL_TSI_DAY, 1, since)}, {fn TIMESTAMPADD(SQL_TSI_QUARTER, 2, since)}, {fn TIMESTAMPADD(SQL_TSI_WEEK, -1, since)} FROM sales.customers WHERE id = 1

== TimestampDiffInMonths
SELECT a.id, {fn TIMESTAMPDIFF(SQL_TSI_MONTH, a.since, b.since)}, {fn TIMESTAMPDIFF(SQL_TSI_YEAR, a.since, b.since)} FROM sales.customers a, sales.customers b WHERE b.id = a.id + 1 ORDER BY a.id

== TimestampDiffInDays
SELECT {fn TIMESTAMPDIFF(SQL_TSI_DAY, since, {ts '2024-01-01 00:00:00'})} FROM sales.customers WHERE id = 1

== ConvertToText
SELECT {fn CONVERT(id, SQL_VARCHAR)}, {fn CONVERT('42', SQL_INTEGER)}, {fn CONVERT(id, SQL_DOUBLE)} FROM sales.customers WHERE id = 2

== ConvertToGuidIsRefused
SELECT {fn CONVERT(name, SQL_GUID)} FROM sales.customers

== DateLiteral
SELECT id FROM sales.customers WHERE since > {d '2020-01-01'} ORDER BY id

== TimestampLiteral
SELECT id FROM sales.customers WHERE since < {ts '2020-01-01 00:00:00'} ORDER BY id

== TimeLiteral
SELECT {t '10:11:12'} FROM sales.customers WHERE id = 1

== OuterJoin
SELECT c.id, g.language FROM {oj sales.customers c LEFT OUTER JOIN greetings g ON g.id = c.id * 2} ORDER BY c.id

== LikeWithoutEscape
SELECT id FROM sales.customers WHERE name LIKE 'A%' ORDER BY id

== LikeEscape
SELECT id FROM sales.customers WHERE name LIKE 'A!%%' {escape '!'}

== ProcedureCall
{call sales.refresh(1)}

== ThreeTables
SELECT c.id, g.language, d.name FROM sales.customers c INNER JOIN greetings g ON g.id = c.id INNER JOIN sales.customers d ON d.id = c.id WHERE c.id < 3 ORDER BY c.id

== Top
SELECT TOP 2 id, name FROM sales.customers ORDER BY id DESC

== Limit
SELECT id FROM sales.customers ORDER BY id LIMIT 2

== SearchedCase
SELECT id, CASE WHEN id > 3 THEN 'large' WHEN id > 1 THEN 'medium' ELSE 'small' END FROM sales.customers ORDER BY id

== SimpleCase
SELECT id, CASE city WHEN 'London' THEN 'UK' WHEN 'Paris' THEN 'FR' END FROM sales.customers ORDER BY id

== GroupBy
SELECT g.language, COUNT(*), SUM(c.id) FROM sales.customers c INNER JOIN greetings g ON g.id <= c.id GROUP BY g.language HAVING COUNT(*) > 1 ORDER BY 2, 1

== Markers
-- params: int 1; text London
SELECT id, name FROM sales.customers WHERE id > ? AND (city IS NULL OR city <> ?) ORDER BY id

== MarkerInFunction
-- params: text Sir 
SELECT {fn CONCAT(?, name)} FROM sales.customers WHERE id = 1
