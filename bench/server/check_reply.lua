-- wrk script: checks the body of every reply. A script's error comes back with status 200 and
-- its "LogItem" elements in the body, which wrk alone would count as a success; a reply of
-- another length than the expected one (the first argument after "--") is not the reply either.
-- Prints "Reply errors: N" at the end; replies of another status wrk counts itself.
local threads = {}

function setup(thread)
  table.insert(threads, thread)
end

function init(args)
  expected_length = tonumber(args[1])
  bad = 0
end

function response(status, headers, body)
  if status == 200 and (#body ~= expected_length or body:find("<LogItem", 1, true)) then
    bad = bad + 1
  end
end

function done(summary, latency, requests)
  local total = 0
  for _, thread in ipairs(threads) do
    total = total + thread:get("bad")
  end
  io.write(string.format("Reply errors: %d\n", total))
end
