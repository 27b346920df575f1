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
// callbacks of a custom element put in beside it, and a script put in or
// written after it by the same call waits until then. Frames the parser makes
// are seen to before the page's next script runs (the parser lets observers
// of the document's changes run first).
constexpr char kNoWebRtc[] = R"js((function () {
  'use strict';
  const top = window;
  const patched = new WeakSet();
  const apply = Reflect.apply;
  const getter = (type, name) => Object.getOwnPropertyDescriptor(top[type].prototype, name).get;
  const isConnected = getter('Node', 'isConnected'), firstChild = getter('Node', 'firstChild');
  const localName = getter('Element', 'localName'), listLength = getter('NodeList', 'length');
  const appendChild = Node.prototype.appendChild, removeChild = Node.prototype.removeChild;
  const matches = Element.prototype.matches, listItem = NodeList.prototype.item;
  const selectAll = [Element.prototype.querySelectorAll, DocumentFragment.prototype.querySelectorAll];
  const framesAndScripts = 'iframe,frame,object,embed,script';
  const frameTag = /<(?:iframe|frame|object|embed)\b/i, exec = RegExp.prototype.exec;
  function hardenAll() { harden(top); }
  function attempt(fn, self, args) { try { return apply(fn, self, args); } catch (e) { return null; } }
  // The frames and scripts a node not yet in a document brings in, in document order.
  function brought(node, into) {
    if (node === null || typeof node !== 'object' || attempt(isConnected, node, []) !== false) return;
    if (attempt(matches, node, [framesAndScripts])) into[into.length] = node;
    for (let s = 0; s < selectAll.length; ++s) {
      const found = attempt(selectAll[s], node, [framesAndScripts]);
      if (!found) continue;
      for (let i = 0, n = apply(listLength, found, []); i < n; ++i) into[into.length] = apply(listItem, found, [i]);
      return;
    }
  }
  // A script put in after a frame by the same call would run inside that
  // call, before the frame's window is hardened: it waits empty, and gets its
  // text back (and so runs, in its order) once the call has put everything in.
  function holdScripts(args) {
    const nodes = [], held = [];
    for (let a = 0; a < args.length; ++a) brought(args[a], nodes);
    let frameBefore = false;
    for (let i = 0; i < nodes.length; ++i) {
      if (apply(localName, nodes[i], []) !== 'script') frameBefore = true;
      else if (frameBefore && apply(firstChild, nodes[i], [])) held[held.length] = [nodes[i], takeChildren(nodes[i])];
    }
    return held;
  }
  function takeChildren(node) {
    const children = [];
    for (let child; (child = apply(firstChild, node, [])); apply(removeChild, node, [child]))
      children[children.length] = child;
    return children;
  }
  function release(held) {
    for (let h = 0; h < held.length; ++h) {
      for (let c = 0; c < held[h][1].length; ++c) apply(appendChild, held[h][0], [held[h][1][c]]);
      hardenAll();
    }
  }
  function wrapMethod(proto, name) {
    const original = proto && proto[name];
    if (typeof original !== 'function') return;
    proto[name] = function () {
      const held = holdScripts(arguments);
      try { return apply(original, this, arguments); } finally { hardenAll(); release(held); }
    };
  }
  // Markup written after a frame's start tag goes to the parser only once
  // that frame is hardened: a script written after it runs inside the write.
  // Written in pieces, the markup parses as it would in one.
  function wrapWrite(proto, name, ending) {
    const write = proto && proto.write, original = proto && proto[name];
    if (typeof write !== 'function' || typeof original !== 'function') return;
    proto[name] = function () {
      let text = '';
      for (let a = 0; a < arguments.length; ++a) {
        if (typeof arguments[a] !== 'string') {
          try { return apply(original, this, arguments); } finally { hardenAll(); }
        }
        text += arguments[a];
      }
      text += ending;
      // Where a frame's start tag ends is the parser's to say (a quoted value
      // may hold '>' or '<'): a cut after each '>' from the first frame on is
      // harmless, and one of them follows each frame.
      const cuts = [], first = apply(exec, frameTag, [text]);
      for (let at = first ? first.index : text.length; at < text.length; ++at)
        if (text[at] === '>') cuts[cuts.length] = at + 1;
      cuts[cuts.length] = text.length;
      try {
        for (let c = 0, from = 0; c < cuts.length; from = cuts[c++]) {
          if (from < cuts[c] || text === '') apply(write, this, [text.slice(from, cuts[c])]);
          hardenAll();
        }
      } finally { hardenAll(); }
    };
  }
  function wrapSetter(proto, name) {
    const d = proto && Object.getOwnPropertyDescriptor(proto, name);
    if (!d || !d.set) return;
    Object.defineProperty(proto, name, { configurable: true, enumerable: d.enumerable, get: d.get,
      set: function (value) {
        const held = holdScripts([value]);
        try { apply(d.set, this, [value]); } finally { hardenAll(); release(held); } } });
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
    wrapWrite(win.Document.prototype, 'writeln', '\n');
    wrapWrite(win.Document.prototype, 'write', '');
    wrapMethod(win.Document.prototype, 'execCommand');
    for (const name of ['insertNode', 'surroundContents']) wrapMethod(win.Range.prototype, name);
    for (const name of ['innerHTML', 'outerHTML']) wrapSetter(win.Element.prototype, name);
    wrapSetter(win.ShadowRoot && win.ShadowRoot.prototype, 'innerHTML');
    // Setters that put in a node of the page's making: a new body, a table's caption, head or foot.
    wrapSetter(win.Document.prototype, 'body');
    for (const name of ['caption', 'tHead', 'tFoot']) wrapSetter(win.HTMLTableElement && win.HTMLTableElement.prototype, name);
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
