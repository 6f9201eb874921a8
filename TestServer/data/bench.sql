-- The benchmark table: 1,000,000 generated rows, made at start-up.
CREATE DATABASE bench;
USE bench;
CREATE TABLE million (id BIGINT, small INT, ratio DOUBLE, label STRING);
WITH RECURSIVE seq(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM seq WHERE n < 999999)
INSERT INTO million SELECT n, n % 1000, n * 0.5, 'row-' || n FROM seq;
USE default;
