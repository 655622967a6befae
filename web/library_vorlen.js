// library_vorlen.js: the JavaScript half of the web backend (src/platform/backend/web/), linked
// into the program with --js-library. Each function here is one call the C++ side makes.
mergeInto(LibraryManager.library, {
  // --- the page (web/loader.js puts its hooks on Module before main runs)
  vorlen_load_resources: function (folders) {
    const names = UTF8ToString(folders).split(',').filter((f) => f !== '');
    Module.vorlenLoadResources(names).then(() => Module._vorlen_resources_loaded(1), (e) => {
      err('resources: ' + e);
      Module._vorlen_resources_loaded(0);
    });
  },
  vorlen_fail: function (message) {
    Module.vorlenFail(UTF8ToString(message));
  },
  vorlen_first_frame__deps: ['$VorlenAudio'],
  vorlen_first_frame: function () {
    Module.vorlenFirstFrame();
    setTimeout(VorlenAudio.ensure, 0);
  },
  // A resource the page fetches after the first frame and has not unpacked yet.
  vorlen_resource_pending: function (path) {
    return Module.vorlenResourcePending && Module.vorlenResourcePending(UTF8ToString(path)) ? 1 : 0;
  },
  vorlen_resources_on_the_way: function () {
    return Module.vorlenResourcesOnTheWay && Module.vorlenResourcesOnTheWay() ? 1 : 0;
  },
  // Whether the files the game screen reads when it opens are still on their way.
  vorlen_scene_files_on_the_way: function () {
    return Module.vorlenSceneFilesOnTheWay && Module.vorlenSceneFilesOnTheWay() ? 1 : 0;
  },
  vorlen_keep_file: function (name, kind, data, size) {
    Module.vorlenKeep(UTF8ToString(name), UTF8ToString(kind), HEAPU8.slice(data, data + size));
  },
  vorlen_script_done: function (id, error) {
    Module.vorlenScriptDone(id, UTF8ToString(error));
  },
  // The page's background colour as 0xRRGGBB: the bars beside the frame match the page.
  vorlen_page_background: function () {
    const rgb = /rgba?\((\d+),\s*(\d+),\s*(\d+)/.exec(getComputedStyle(document.body).backgroundColor);
    return rgb ? (Number(rgb[1]) << 16) | (Number(rgb[2]) << 8) | Number(rgb[3]) : 0;
  },
  // --- Back: one history entry while a view is open; the browser's Back closes the view instead
  // of leaving the game. An entry taken away because the view closed by itself is not a Back.
  $VorlenHistory: {
    entry: false,
    ownBacks: 0,
    listening: false,
  },
  vorlen_history_view__deps: ['$VorlenHistory'],
  vorlen_history_view: function (open) {
    const h = VorlenHistory;
    if (!h.listening) {
      h.listening = true;
      window.addEventListener('popstate', () => {
        if (h.ownBacks > 0) {
          --h.ownBacks;
          return;
        }
        if (!h.entry) return;
        h.entry = false;
        Module._vorlen_back();
      });
    }
    if (open && !h.entry) {
      h.entry = true;
      history.pushState({vorlenView: true}, '');
    } else if (!open && h.entry) {
      h.entry = false;
      ++h.ownBacks;
      history.back();
    }
  },
  vorlen_page_asks_webgl1: function () {
    return new URLSearchParams(location.search).get('webgl') === '1' ? 1 : 0;
  },
  // The text and the link of a network's share address, or null when it is no web address.
  $VorlenShare: {
    parse: function (address) {
      let target;
      try {
        target = new URL(address);
      } catch (e) {
        err('share: not an address: ' + address);
        return null;
      }
      if (target.protocol !== 'https:' && target.protocol !== 'http:') {
        err('share: not a web address: ' + address);
        return null;
      }
      const asks = target.searchParams;
      return {text: asks.get('text') || asks.get('quote') || '', url: asks.get('url') || asks.get('u') || ''};
    },
  },
  // Every share the game asks for, opened or not, is kept for window.vorlen.lastShare().
  vorlen_share_requested__deps: ['$VorlenShare'],
  vorlen_share_requested: function (url) {
    const share = VorlenShare.parse(UTF8ToString(url));
    if (share) Module.vorlenLastShare = share;
  },
  // Shares: the system's share sheet where the browser has one (the text the game wrote, and the
  // link to the game), otherwise the network's share address in a new tab.
  vorlen_open_url__deps: ['$VorlenShare'],
  vorlen_open_url: function (url) {
    const address = UTF8ToString(url);
    const share = VorlenShare.parse(address);
    if (!share) return 0;
    if (navigator.share) {
      navigator.share({title: document.title, text: share.text, url: share.url || location.origin + location.pathname})
        .catch((e) => err('share: ' + e));
      return 1;
    }
    window.open(address, '_blank', 'noopener');
    return 1;
  },
  // The page's address without its query and fragment: share links point at it.
  vorlen_page_address__deps: ['malloc'],
  vorlen_page_address: function () {
    const address = location.origin + location.pathname;
    const size = lengthBytesUTF8(address) + 1;
    const out = _malloc(size);
    stringToUTF8(address, out, size);
    return out;
  },
  // The fragment the page was opened with (without its '#'), handed over once and then taken off
  // the address, so that a reload starts as any launch does.
  vorlen_take_page_fragment__deps: ['malloc'],
  vorlen_take_page_fragment: function () {
    const fragment = location.hash.slice(1);
    if (fragment !== '') history.replaceState(history.state, '', location.pathname + location.search);
    const size = lengthBytesUTF8(fragment) + 1;
    const out = _malloc(size);
    stringToUTF8(fragment, out, size);
    return out;
  },

  // --- audio: one context, a gain for the music and one for the effects; decoded files are kept.
  $VorlenAudio: {
    context: null,
    musicGain: null,
    effectGain: null,
    decoded: {},
    music: null,      // {path, loop, buffer, source, startedAt, offset, paused, token}
    musicVolume: 1,
    effectVolume: 1,
    hidden: false,
    ensure: function () {
      if (VorlenAudio.context) return VorlenAudio.context;
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return null;
      const ctx = new Context();
      VorlenAudio.context = ctx;
      VorlenAudio.musicGain = ctx.createGain();
      VorlenAudio.musicGain.gain.value = VorlenAudio.musicVolume;
      VorlenAudio.musicGain.connect(ctx.destination);
      VorlenAudio.effectGain = ctx.createGain();
      VorlenAudio.effectGain.gain.value = VorlenAudio.effectVolume;
      VorlenAudio.effectGain.connect(ctx.destination);
      // Browsers start the context locked until a gesture; some phones unlock only on the end
      // of a tap, and a phone call leaves it "interrupted".
      const unlock = () => {
        if (!VorlenAudio.hidden && ctx.state !== 'running') ctx.resume().catch(() => {});
      };
      for (const name of VorlenAudio.gestures) document.addEventListener(name, unlock, {capture: true, passive: true});
      return ctx;
    },
    // Creating the context takes tens of milliseconds, so it is never left to a frame's first
    // sound: it is made on the first gesture, or in a task of its own once the first frame is shown.
    prepare: function () {
      const early = () => {
        for (const name of VorlenAudio.gestures) document.removeEventListener(name, early, true);
        VorlenAudio.ensure();
      };
      for (const name of VorlenAudio.gestures) document.addEventListener(name, early, {capture: true, passive: true});
    },
    gestures: ['touchstart', 'touchend', 'mousedown', 'keydown'],
    decode: function (path) {
      if (VorlenAudio.decoded[path]) return VorlenAudio.decoded[path];
      // A file still on its way is decoded once the page has it, and one that is here in a task
      // of its own: reading it and handing it to the decoder take milliseconds no frame should pay.
      const arrival = Module.vorlenResourceArrival ? Module.vorlenResourceArrival(path) : null;
      if (!arrival && !((window.AudioContext || window.webkitAudioContext) && FS.analyzePath(path).exists)) return null;
      const due = arrival || new Promise((resolve) => setTimeout(resolve, 0));
      const promise = due.then(() => VorlenAudio.decodeFile(path) || Promise.reject(new Error('no such file')));
      promise.catch((e) => err('audio: cannot decode ' + path + ': ' + e));
      VorlenAudio.decoded[path] = promise;
      return promise;
    },
    decodeFile: function (path) {
      let bytes;
      try {
        bytes = FS.readFile(path);
      } catch (e) {
        return null;
      }
      const ctx = VorlenAudio.ensure();
      if (!ctx) return null;
      const copy = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
      return new Promise((resolve, reject) => ctx.decodeAudioData(copy, resolve, reject));
    },
    startMusic: function () {
      const m = VorlenAudio.music;
      if (!m || !m.buffer || m.paused || m.source) return;
      const ctx = VorlenAudio.context;
      const source = ctx.createBufferSource();
      source.buffer = m.buffer;
      source.loop = m.loop;
      source.connect(VorlenAudio.musicGain);
      source.onended = () => {
        if (m.source === source && !m.loop) m.source = null;
      };
      m.startedAt = ctx.currentTime - m.offset;
      source.start(0, m.offset % m.buffer.duration);
      m.source = source;
    },
    stopSource: function () {
      const m = VorlenAudio.music;
      if (!m || !m.source) return;
      const played = VorlenAudio.context.currentTime - m.startedAt;
      m.offset = m.loop ? played % m.buffer.duration : Math.min(played, m.buffer.duration);
      m.source.onended = null;
      m.source.stop();
      m.source = null;
    },
  },

  // The page's loader and tests read the audio state here.
  $VorlenAudio__postset: 'Module["vorlenAudio"] = VorlenAudio; VorlenAudio.prepare();',

  // --- storage: the save folder lives in memory, mirrored to IndexedDB. Every write, rename or
  // removal under it asks for a sync after the current task; one sync runs at a time and a
  // request made meanwhile runs when it ends. A sync that fails (or never answers, as on a full
  // quota) is logged and tried again; where IndexedDB cannot be used at all the game plays on in
  // memory and the page says that progress is not kept.
  $VorlenStorage: {
    root: '',
    scheduled: false,
    running: false,
    runningSince: 0,
    loading: false,
    again: false,
    failures: 0,
    retryTimer: 0,
    memoryOnly: false,
    handedOver: false,
    idleWaiters: [],
    persistAsked: false,
    // A sync that has not answered by then has failed; the frames wait for one at most `hold`.
    timeoutMs: 5000,
    holdMs: 250,
    retryMs: 2000,
    failuresBeforeNotice: 3,
    // Runs FS.syncfs once, answering `done(error)` exactly once, also when it throws or hangs.
    sync: function (populate, done) {
      let answered = false;
      const answer = (e) => {
        if (answered) return;
        answered = true;
        clearTimeout(timer);
        done(e ? String(e && e.message ? e.message : e) : '');
      };
      const timer = setTimeout(() => answer('IndexedDB did not answer within ' + VorlenStorage.timeoutMs / 1000 + ' s'),
                               VorlenStorage.timeoutMs);
      try {
        FS.syncfs(populate, answer);
      } catch (e) {
        answer(e);
      }
    },
    // Mounts a save folder for `name` on IndexedDB and loads it; `done(folder)` once loaded. Where
    // the load fails the folder is a fresh one in memory, never synced.
    mount: function (name, done) {
      const saved = '/save/' + name;
      VorlenStorage.root = saved;
      VorlenStorage.watch();
      let failure = '';
      try {
        if (typeof indexedDB === 'undefined' || !indexedDB) throw new Error('this browser offers no IndexedDB');
        FS.mkdirTree(saved);
        FS.mount(IDBFS, {}, saved);
      } catch (e) {
        failure = String(e && e.message ? e.message : e);
      }
      if (failure) {
        VorlenStorage.inMemory(name, failure, done);
        return;
      }
      // The load's own writes into memory need no sync back.
      VorlenStorage.loading = true;
      VorlenStorage.sync(true, (e) => {
        VorlenStorage.loading = false;
        // A load that answers late may still write into `saved`: memory play uses another folder.
        if (e) VorlenStorage.inMemory(name, e, done);
        else done(saved + '/');
      });
    },
    inMemory: function (name, reason, done) {
      VorlenStorage.root = '';
      const folder = '/memory/' + name;
      FS.mkdirTree(folder);
      VorlenStorage.notKept('cannot use IndexedDB (' + reason + '); the game plays on in memory');
      done(folder + '/');
    },
    // The page's notice, once: progress made from now on is lost when the page closes.
    notKept: function (why) {
      err('storage: ' + why + '; progress is not kept in this browser');
      if (VorlenStorage.memoryOnly) return;
      VorlenStorage.memoryOnly = true;
      const notice = document.getElementById('storage-notice');
      if (!notice) return;
      notice.hidden = false;
      notice.querySelector('button').onclick = () => (notice.hidden = true);
    },
    inside: function (path) {
      const root = VorlenStorage.root;
      return typeof path === 'string' && root !== '' && (path === root || path.startsWith(root + '/'));
    },
    watch: function () {
      const wrap = (name, pathsOf) => {
        const original = FS[name];
        FS[name] = function () {
          const result = original.apply(this, arguments);
          if (pathsOf.apply(null, arguments).some(VorlenStorage.inside)) VorlenStorage.request();
          return result;
        };
      };
      wrap('write', (stream) => [stream && stream.path]);
      wrap('rename', (from, to) => [from, to]);
      wrap('unlink', (path) => [path]);
      wrap('rmdir', (path) => [path]);
      wrap('truncate', (path) => [typeof path === 'string' ? path : '']);
      wrap('ftruncate', (fd) => {
        const stream = FS.getStream(fd);
        return [stream && stream.path];
      });
    },
    request: function () {
      if (VorlenStorage.scheduled || VorlenStorage.loading || VorlenStorage.handedOver) return;
      VorlenStorage.scheduled = true;
      setTimeout(VorlenStorage.run, 0);
    },
    run: function () {
      VorlenStorage.scheduled = false;
      // A sync back while the load runs would push the still empty folder over the saves.
      if (VorlenStorage.loading) return;
      if (VorlenStorage.handedOver || VorlenStorage.root === '') return VorlenStorage.wakeWaiters();
      if (VorlenStorage.running) {
        VorlenStorage.again = true;
        return;
      }
      clearTimeout(VorlenStorage.retryTimer);
      VorlenStorage.retryTimer = 0;
      VorlenStorage.running = true;
      VorlenStorage.runningSince = performance.now();
      VorlenStorage.sync(false, (e) => {
        VorlenStorage.running = false;
        if (e) {
          ++VorlenStorage.failures;
          err('storage: cannot save ' + VorlenStorage.root + ' to IndexedDB (attempt ' + VorlenStorage.failures +
              '): ' + e);
          if (VorlenStorage.failures === VorlenStorage.failuresBeforeNotice) {
            VorlenStorage.notKept('saving failed ' + VorlenStorage.failures + ' times in a row');
          }
          // What did not reach IndexedDB goes with the next change, or after a pause.
          if (!VorlenStorage.again) VorlenStorage.retryTimer = setTimeout(VorlenStorage.run, VorlenStorage.retryMs);
        } else {
          if (VorlenStorage.failures > 0) err('storage: saved to IndexedDB again after ' + VorlenStorage.failures + ' failures');
          VorlenStorage.failures = 0;
        }
        if (VorlenStorage.again) {
          VorlenStorage.again = false;
          VorlenStorage.run();
          return;
        }
        if (!e) VorlenStorage.wakeWaiters();
      });
    },
    wakeWaiters: function () {
      if (VorlenStorage.scheduled || VorlenStorage.running) return;
      const waiters = VorlenStorage.idleWaiters;
      VorlenStorage.idleWaiters = [];
      waiters.forEach((w) => w());
    },
    // Resolves once every write so far is in IndexedDB (at once where nothing is synced).
    idle: function () {
      const quiet = !VorlenStorage.running && !VorlenStorage.scheduled && !VorlenStorage.retryTimer;
      if (quiet || VorlenStorage.handedOver || VorlenStorage.root === '') return Promise.resolve();
      return new Promise((resolve) => VorlenStorage.idleWaiters.push(resolve));
    },
    // Writes everything now and stops syncing: another tab owns the saves from then on.
    // A save that keeps failing does not hold the other tab forever.
    handOver: function () {
      VorlenStorage.run();
      const failing = new Promise((resolve) => setTimeout(resolve, 2 * VorlenStorage.timeoutMs));
      return Promise.race([VorlenStorage.idle(), failing]).then(() => {
        VorlenStorage.handedOver = true;
      });
    },
    // Whether the next frame may be drawn: not while the last frame's writes are on their way to
    // IndexedDB (so a result is kept before the frame after it shows), unless that takes long.
    settled: function () {
      if (VorlenStorage.memoryOnly) return true;
      if (VorlenStorage.scheduled) return false;
      return !VorlenStorage.running || performance.now() - VorlenStorage.runningSince > VorlenStorage.holdMs;
    },
    // Browsers may clear a site's storage after days without a visit unless it is persistent.
    askPersistence: function () {
      if (VorlenStorage.persistAsked) return;
      VorlenStorage.persistAsked = true;
      if (navigator.storage && navigator.storage.persist) {
        navigator.storage.persist().then((granted) => {
          if (!granted) err('storage: the browser keeps the saves only while it has room (persistence refused)');
        }, () => {});
      }
    },
  },
  $VorlenStorage__deps: ['$FS', '$IDBFS'],
  $VorlenStorage__postset: 'Module["vorlenStorage"] = VorlenStorage;',

  vorlen_storage_flush__deps: ['$VorlenStorage'],
  vorlen_storage_flush: function () {
    VorlenStorage.run();
  },
  vorlen_storage_settled__deps: ['$VorlenStorage'],
  vorlen_storage_settled: function () {
    return VorlenStorage.settled() ? 1 : 0;
  },
  // The resource folders any frame of this device may need: the service worker keeps them.
  vorlen_keep_offline: function (folders) {
    Module.vorlenKeepOffline(UTF8ToString(folders).split(',').filter((f) => f !== ''));
  },

  vorlen_audio_music__deps: ['$VorlenAudio'],
  vorlen_audio_music: function (path, loop) {
    const name = UTF8ToString(path);
    VorlenAudio.stopSource();
    const decoding = VorlenAudio.decode(name);
    if (!decoding) return 0;
    const m = {path: name, loop: !!loop, buffer: null, source: null, startedAt: 0, offset: 0, paused: false};
    VorlenAudio.music = m;
    decoding.then((buffer) => {
      if (VorlenAudio.music !== m) return;
      m.buffer = buffer;
      VorlenAudio.startMusic();
    }, () => {});
    return 1;
  },
  vorlen_audio_stop_music__deps: ['$VorlenAudio'],
  vorlen_audio_stop_music: function () {
    VorlenAudio.stopSource();
    VorlenAudio.music = null;
  },
  vorlen_audio_pause_music__deps: ['$VorlenAudio'],
  vorlen_audio_pause_music: function () {
    if (!VorlenAudio.music) return;
    VorlenAudio.stopSource();
    VorlenAudio.music.paused = true;
  },
  vorlen_audio_resume_music__deps: ['$VorlenAudio'],
  vorlen_audio_resume_music: function () {
    if (!VorlenAudio.music) return;
    VorlenAudio.music.paused = false;
    VorlenAudio.startMusic();
  },
  vorlen_audio_music_volume__deps: ['$VorlenAudio'],
  vorlen_audio_music_volume: function (volume) {
    VorlenAudio.musicVolume = volume;
    if (VorlenAudio.musicGain) VorlenAudio.musicGain.gain.value = volume;
  },
  vorlen_audio_effect__deps: ['$VorlenAudio'],
  vorlen_audio_effect: function (path) {
    const name = UTF8ToString(path);
    const decoding = VorlenAudio.decode(name);
    if (!decoding) return 0;
    decoding.then((buffer) => {
      const ctx = VorlenAudio.context;
      // A locked or suspended context would play every queued effect at once when it opens.
      if (ctx.state !== 'running') return;
      const source = ctx.createBufferSource();
      source.buffer = buffer;
      source.connect(VorlenAudio.effectGain);
      source.start();
    }, () => {});
    return 1;
  },
  vorlen_audio_effect_volume__deps: ['$VorlenAudio'],
  vorlen_audio_effect_volume: function (volume) {
    VorlenAudio.effectVolume = volume;
    if (VorlenAudio.effectGain) VorlenAudio.effectGain.gain.value = volume;
  },
  vorlen_audio_preload__deps: ['$VorlenAudio'],
  vorlen_audio_preload: function (path) {
    VorlenAudio.decode(UTF8ToString(path));
  },
  vorlen_audio_page_hidden__deps: ['$VorlenAudio'],
  vorlen_audio_page_hidden: function (hidden) {
    VorlenAudio.hidden = !!hidden;
    const ctx = VorlenAudio.context;
    if (!ctx) return;
    if (hidden) ctx.suspend().catch(() => {});
    else ctx.resume().catch(() => {});
  },
  // --- images: the browser decodes a file into a bitmap off the main thread, and the bitmap goes
  // to WebGL as it is. Its pixels stay straight (not premultiplied) and untouched by colour
  // management, as the program's own decoder gives them. A bitmap is named by a number.
  $VorlenImages: {
    next: 1,
    bitmaps: {},  // number -> {bitmap, failed}
  },
  vorlen_image_decode_start__deps: ['$VorlenImages', '$FS'],
  vorlen_image_decode_start: function (path) {
    if (typeof createImageBitmap !== 'function') return 0;
    const name = UTF8ToString(path);
    let bytes;
    try {
      bytes = FS.readFile(name);
    } catch (e) {
      return 0;
    }
    const id = VorlenImages.next++;
    const entry = {bitmap: null, failed: false};
    VorlenImages.bitmaps[id] = entry;
    createImageBitmap(new Blob([bytes]), {premultiplyAlpha: 'none', colorSpaceConversion: 'none'}).then((bitmap) => {
      if (VorlenImages.bitmaps[id] === entry) entry.bitmap = bitmap;
      else bitmap.close();
    }, (e) => {
      err('images: the browser cannot decode ' + name + ' (' + e + '); the program decodes it');
      entry.failed = true;
    });
    return id;
  },
  // 1 with the size in `size` (two ints, unless null) once decoded, -1 when it failed, 0 meanwhile.
  vorlen_image_decode_state__deps: ['$VorlenImages'],
  vorlen_image_decode_state: function (id, size) {
    const entry = VorlenImages.bitmaps[id];
    if (!entry || entry.failed) return -1;
    if (!entry.bitmap) return 0;
    if (size) {
      HEAP32[size >> 2] = entry.bitmap.width;
      HEAP32[(size >> 2) + 1] = entry.bitmap.height;
    }
    return 1;
  },
  // Into the texture bound to TEXTURE_2D of the current context.
  vorlen_image_upload__deps: ['$VorlenImages', '$GL'],
  vorlen_image_upload: function (id) {
    const entry = VorlenImages.bitmaps[id];
    if (!entry || !entry.bitmap) return 0;
    const gl = GL.currentContext.GLctx;
    try {
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, entry.bitmap);
    } catch (e) {
      err('images: ' + e);
      return 0;
    }
    return 1;
  },
  vorlen_image_release__deps: ['$VorlenImages'],
  vorlen_image_release: function (id) {
    const entry = VorlenImages.bitmaps[id];
    if (!entry) return;
    delete VorlenImages.bitmaps[id];
    if (entry.bitmap) entry.bitmap.close();
  },

  // The XML document, element by element in document order, for XmlDomParser.cpp: "\x01" and the
  // element's name, "\x02" and its text where it has any, its children, "\x03"; or "\x05" and the
  // reason it is malformed. XML 1.0 allows none of these characters in a document, so they need no
  // escape; a text holding one (an XML 1.1 reference) is refused. Comments and whitespace-only
  // text before an element's text are passed over, as the desktop's reader passes them over; the
  // DOM gives no line numbers.
  vorlen_parse_xml__deps: ['malloc'],
  vorlen_parse_xml: function (text, length) {
    const source = UTF8ToString(text, length);
    const doc = new DOMParser().parseFromString(source, 'application/xml');
    const failure = doc.getElementsByTagName('parsererror')[0];
    let result;
    if (failure || !doc.documentElement) {
      const message = failure ? failure.textContent.replace(/\s+/g, ' ').trim() : 'no root element';
      const line = /line(?: number)?\s*:?\s*(\d+)/i.exec(message);
      result = '\x05' + (line ? 'at line ' + line[1] + ': ' : ': ') + message;
    } else {
      let out = '';
      let refused = '';
      const write = (element) => {
        out += '\x01' + element.nodeName;
        let first = element.firstChild;
        while (first && (first.nodeType === Node.COMMENT_NODE ||
                         (first.nodeType === Node.TEXT_NODE && first.nodeValue.trim() === ''))) {
          first = first.nextSibling;
        }
        if (first && (first.nodeType === Node.TEXT_NODE || first.nodeType === Node.CDATA_SECTION_NODE)) {
          if (/[\x01-\x05]/.test(first.nodeValue)) refused = refused || element.nodeName;
          out += '\x02' + first.nodeValue;
        }
        for (let c = element.firstElementChild; c; c = c.nextElementSibling) write(c);
        out += '\x03';
      };
      write(doc.documentElement);
      result = refused ? '\x05: the text of <' + refused + '> holds a control character' : out;
    }
    const size = lengthBytesUTF8(result) + 1;
    const pointer = _malloc(size);
    stringToUTF8(result, pointer, size);
    return pointer;
  },
});
