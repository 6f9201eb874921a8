-- The benchmark table: 1,000,000 generated rows of ten mixed columns, made at start-up.
CREATE DATABASE bench;
USE bench;
CREATE TABLE million (
  id BIGINT,
  small INT,
  short_value SMALLINT,
  tiny TINYINT,
  flag BOOLEAN,
  ratio DOUBLE,
  fraction FLOAT,
  label STRING,
  stamp TIMESTAMP,
  amount DECIMAL(18,4)
);
WITH RECURSIVE seq(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM seq WHERE n < 999999)
INSERT INTO million SELECT
  n,
  n % 1000,
  n % 30000 - 15000,
  n % 256 - 128,
  n % 2,
  n * 0.5,
  (n % 1000) / 8.0,
  'row-' || n,
  datetime(1700000000 + n, 'unixepoch') || '.' || printf('%06d', n % 1000000),
  (n * 7919 % 100000000) / 10000.0
FROM seq;
USE default;
