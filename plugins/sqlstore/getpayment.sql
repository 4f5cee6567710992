SELECT ptId, providerId, data, amount,
       CASE state_id WHEN 'PsChecking' THEN 'ServerOk' WHEN 'PsPaying' THEN 'PsPaid' ELSE state_id END AS state_id,
       onlyCheck, post_date, hash, commission, lastRepeat,
       (DATETIME(lastRepeat, '-' || (MIN(repeatCount, 60) * 0.3) || ' minutes') > DATETIME('now')
        OR DATETIME(post_date, '-2 minutes') > DATETIME('now')) AS clockSetBack
FROM payTransaction
WHERE (onlyCheck = 'false'
       AND state_id IN ('ServerOk', 'PsPaid', 'PsChecking', 'PsPaying', 'PsChecked')
       AND ((DATETIME(post_date, '+2 minutes') > DATETIME('now')
             AND DATETIME(post_date, '-2 minutes') <= DATETIME('now')
             AND DATETIME(lastRepeat, '+5 seconds') < DATETIME('now'))
            OR DATETIME(lastRepeat, (MIN(repeatCount, 60) * 0.3) || ' minutes') < DATETIME('now')
            OR DATETIME(lastRepeat, '-' || (MIN(repeatCount, 60) * 0.3) || ' minutes') > DATETIME('now')
            OR lastRepeat IS NULL))
   OR (onlyCheck = 'true'
       AND state_id IN ('ServerOk', 'PsPaid', 'PsChecking', 'PsPaying')
       AND ((DATETIME(post_date, '+2 minutes') > DATETIME('now')
             AND DATETIME(post_date, '-2 minutes') <= DATETIME('now')
             AND DATETIME(state_update, '+5 seconds') < DATETIME('now'))
            OR ((DATETIME(post_date, '+2 minutes') < DATETIME('now')
                 OR DATETIME(post_date, '-2 minutes') > DATETIME('now')
                 OR lastRepeat IS NULL)
                AND (DATETIME(lastRepeat, (MIN(repeatCount, 60) * 0.3) || ' minutes') < DATETIME('now')
                     OR DATETIME(lastRepeat, '-' || (MIN(repeatCount, 60) * 0.3) || ' minutes') > DATETIME('now')
                     OR lastRepeat IS NULL))))
ORDER BY onlyCheck DESC, state_update ASC
