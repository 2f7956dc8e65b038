/*
 * Makes a TLS connection to a site for its handshake and notes the flags GIO raises against the
 * certificate. Start hands an Attempt to the asynchronous connect, the handlers store the flags in
 * it, and the end of the connect passes them to the answer. Probe and attempt share one
 * cancellable, through which the probe silences an attempt it no longer owns.
 */
#include "browser/webkit/page_end/certificate_probe.h"

#include <memory>
#include <utility>

namespace browser {

namespace {

// One connection attempt; it lives until its connection has ended one way or the other.
struct Attempt {
  CertificateProbe::Answer answer;
  glib::GObjectPtr<GCancellable> cancellable;
  glib::GObjectPtr<GSocketClient> client{g_socket_client_new()};
  // Stays zero unless accept-certificate is emitted, which happens when GIO finds fault with the
  // certificate.
  GTlsCertificateFlags errors = static_cast<GTlsCertificateFlags>(0);
};

gboolean OnAcceptCertificate(GTlsConnection*, GTlsCertificate*, GTlsCertificateFlags errors,
                             gpointer data) {
  static_cast<Attempt*>(data)->errors = errors;
  return FALSE;  // refused as the engine refuses it; the attempt ends here
}

void OnEvent(GSocketClient*, GSocketClientEvent event, GSocketConnectable*, GIOStream* connection,
             gpointer data) {
  // The handshake runs within the attempt: the handler cannot outlive it.
  if (event == G_SOCKET_CLIENT_TLS_HANDSHAKING && G_IS_TLS_CONNECTION(connection)) {
    g_signal_connect(connection, "accept-certificate", G_CALLBACK(OnAcceptCertificate), data);
  }
}

void OnConnected(GObject* client, GAsyncResult* result, gpointer data) {
  // Takes back the ownership Start released, so the attempt is freed on the cancelled path too.
  std::unique_ptr<Attempt> attempt(static_cast<Attempt*>(data));
  GError* error = nullptr;
  const glib::GObjectPtr<GSocketConnection> connection(
      g_socket_client_connect_to_uri_finish(G_SOCKET_CLIENT(client), result, &error));
  g_clear_error(&error);
  // The connect may have finished just before Cancel, without a cancelled error, so the
  // cancellable itself is asked.
  if (g_cancellable_is_cancelled(attempt->cancellable.get())) return;
  attempt->answer(attempt->errors);
}

}  // namespace

CertificateProbe::~CertificateProbe() {
  Cancel();
}

void CertificateProbe::Start(const std::string& address, Answer answer) {
  Cancel();
  cancellable_ = glib::Adopt(g_cancellable_new());
  auto attempt = std::make_unique<Attempt>();
  attempt->answer = std::move(answer);
  attempt->cancellable = glib::Adopt(G_CANCELLABLE(g_object_ref(cancellable_.get())));
  g_socket_client_set_tls(attempt->client.get(), TRUE);
  g_signal_connect(attempt->client.get(), "event", G_CALLBACK(OnEvent), attempt.get());
  // Read before the call: arguments are evaluated in no fixed order, and release() empties the
  // pointer.
  GSocketClient* client = attempt->client.get();
  g_socket_client_connect_to_uri_async(client, address.c_str(), 443, cancellable_.get(),
                                       OnConnected, attempt.release());
}

void CertificateProbe::Cancel() {
  if (cancellable_) g_cancellable_cancel(cancellable_.get());
  cancellable_.reset();
}

}  // namespace browser
