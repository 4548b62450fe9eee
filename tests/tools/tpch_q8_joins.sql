-- TPC-H query 8 (national market share), its joins written out.
SELECT
  EXTRACT(YEAR FROM o.o_orderdate) AS o_year,
  SUM(CASE WHEN n2.n_name = 'BRAZIL' THEN l.l_extendedprice * (1 - l.l_discount) ELSE 0 END)
    / SUM(l.l_extendedprice * (1 - l.l_discount)) AS mkt_share
FROM part p
JOIN lineitem l ON l.l_partkey = p.p_partkey
JOIN orders o ON l.l_orderkey = o.o_orderkey
JOIN supplier s ON l.l_suppkey = s.s_suppkey
JOIN customer c ON c.c_custkey = o.o_custkey
JOIN nation n1 ON c.c_nationkey = n1.n_nationkey
JOIN nation n2 ON n2.n_nationkey = s.s_nationkey
JOIN region r ON n1.n_regionkey = r.r_regionkey
WHERE r.r_name = 'AMERICA'
  AND o.o_orderdate BETWEEN DATE '1995-01-01' AND DATE '1996-12-31'
  AND p.p_type = 'ECONOMY ANODIZED STEEL'
GROUP BY EXTRACT(YEAR FROM o.o_orderdate)
ORDER BY o_year
