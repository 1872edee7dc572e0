/*
 * Turns durable writes into flush requests to the page; storage starts first, so no write reported
 * to the listener precedes it.
 */
#include "engine/backends/web/web_storage.h"

#include "engine/services/durable_writes.h"

extern "C" {
// engine/backends/web/pawpath_web.js
void pawpath_web_start_storage();
void pawpath_web_request_flush();
}

namespace engine {

void WebStorage::Start() {
  pawpath_web_start_storage();
  SetDurableWriteListener([] { RequestFlush(); });
}

void WebStorage::RequestFlush() { pawpath_web_request_flush(); }

}  // namespace engine
