#include "documents/PreviewProfile.h"

#include "documents/WebEngineStart.h"

#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

namespace {

// Runs in every frame before the page's own scripts and takes away the
// constructors that open WebRTC connections. The engine sends nothing of
// WebRTC over UDP (WebEngineStart), but it has no switch for TCP: a TURN
// server reached over TCP, or a peer's TCP candidate, would still hear from
// a page. A frame without an address of its own starts with a document this
// script never ran in: every way a script puts nodes into a document, and
// every way it reaches a frame's window through its element, first takes
// them away from each frame below, frames made in those frames too; so do
// the load such a frame fires inside the call that put it in (the
// document's capturing listeners hear it before the frame's own) and the
// callbacks of a custom element put in beside it. Frames the parser makes
// are seen to before the page's next script runs (the parser lets observers
// of the document's changes run first).
constexpr char kNoWebRtc[] = R"js((function () {
  'use strict';
  const top = window;
  const patched = new WeakSet();
  function hardenAll() { harden(top); }
  function wrapMethod(proto, name) {
    const original = proto && proto[name];
    if (typeof original !== 'function') return;
    proto[name] = function () {
      try { return original.apply(this, arguments); } finally { hardenAll(); }
    };
  }
  function wrapSetter(proto, name) {
    const d = proto && Object.getOwnPropertyDescriptor(proto, name);
    if (!d || !d.set) return;
    Object.defineProperty(proto, name, { configurable: true, enumerable: d.enumerable, get: d.get,
      set: function (value) { try { d.set.call(this, value); } finally { hardenAll(); } } });
  }
  function wrapGetter(proto, name) {
    const d = proto && Object.getOwnPropertyDescriptor(proto, name);
    if (!d || !d.get) return;
    Object.defineProperty(proto, name, { configurable: true, enumerable: d.enumerable, set: d.set,
      get: function () { hardenAll(); return d.get.call(this); } });
  }
  function patch(win) {
    for (const name of ['appendChild', 'insertBefore', 'replaceChild']) wrapMethod(win.Node.prototype, name);
    for (const type of ['Element', 'CharacterData', 'DocumentType', 'DocumentFragment', 'Document'])
      for (const name of ['append', 'prepend', 'after', 'before', 'replaceWith', 'replaceChildren'])
        wrapMethod(win[type] && win[type].prototype, name);
    for (const name of ['insertAdjacentElement', 'insertAdjacentHTML', 'setHTML'])
      wrapMethod(win.Element.prototype, name);
    for (const name of ['write', 'writeln', 'execCommand']) wrapMethod(win.Document.prototype, name);
    for (const name of ['insertNode', 'surroundContents']) wrapMethod(win.Range.prototype, name);
    for (const name of ['innerHTML', 'outerHTML']) wrapSetter(win.Element.prototype, name);
    wrapSetter(win.ShadowRoot && win.ShadowRoot.prototype, 'innerHTML');
    for (const type of ['HTMLIFrameElement', 'HTMLFrameElement', 'HTMLObjectElement', 'HTMLEmbedElement'])
      for (const name of ['contentWindow', 'contentDocument'])
        wrapGetter(win[type] && win[type].prototype, name);
  }
  function wrapDefine(win) {
    const proto = win.CustomElementRegistry && win.CustomElementRegistry.prototype;
    const define = proto && proto.define;
    if (typeof define !== 'function') return;
    proto.define = function (name, constructor) {
      const callbacks = constructor && constructor.prototype;
      for (const callback of ['connectedCallback', 'disconnectedCallback', 'adoptedCallback', 'attributeChangedCallback']) {
        const original = callbacks && callbacks[callback];
        if (typeof original === 'function')
          callbacks[callback] = function () { hardenAll(); return original.apply(this, arguments); };
      }
      return define.apply(this, arguments);
    };
  }
  function harden(win) {
    let proto;
    try {
      for (const name of ['RTCPeerConnection', 'webkitRTCPeerConnection']) delete win[name];
      proto = win.Node.prototype;
    } catch (e) { return; } // a frame of another origin: its own load ran this script
    if (!patched.has(proto)) {
      patched.add(proto);
      patch(win);
      wrapDefine(win);
      win.document.addEventListener('load', hardenAll, true);
      new win.MutationObserver(hardenAll).observe(win.document, { childList: true, subtree: true });
    }
    for (let i = 0; i < win.length; ++i) harden(win[i]);
  }
  harden(top);
})();
)js";

} // namespace

QWebEngineProfile* MakePreviewProfile(QObject* parent) {
    WebEngineStart::Start();
    auto* profile = new QWebEngineProfile(parent);
    profile->setHttpCacheType(QWebEngineProfile::NoCache);
    QWebEngineScript noWebRtc;
    noWebRtc.setName(QStringLiteral("no WebRTC"));
    noWebRtc.setSourceCode(QString::fromLatin1(kNoWebRtc));
    noWebRtc.setInjectionPoint(QWebEngineScript::DocumentCreation);
    noWebRtc.setWorldId(QWebEngineScript::MainWorld);
    noWebRtc.setRunsOnSubFrames(true);
    profile->scripts()->insert(noWebRtc);
    return profile;
}
