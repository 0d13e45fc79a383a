#pragma once
// Whether the client of the request that the calling thread serves has closed its connection
// (or shut its sending side, as a client that gives up does): no one will read the reply, so
// its statement may stop and give its locks back. False outside a request. Looks at the socket
// at most every few milliseconds, so that a statement's progress handler may ask often.
namespace orvane::server {

bool ClientGone();

} // namespace orvane::server
