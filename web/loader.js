// loader.js: starts the game in the page. Checks what the browser offers, loads the program and
// what the splash draws from the resource folders the frame needs (with a progress bar), loads the
// saves from IndexedDB, then starts the program and offers the automation surface window.vorlen.
// The rest of those folders comes once the first frame is shown.
(function () {
  'use strict';
  const build = window.VORLEN_BUILD;  // written by the site build: hashed file names, bucket sizes
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const progressBar = document.getElementById('progress');
  const message = document.getElementById('message');
  const params = new URLSearchParams(location.search);
  const logLines = [];

  function fail(text) {
    loading.classList.remove('gone');
    loading.classList.add('failed');
    message.textContent = text;
  }

  function webglVersion() {
    const probe = document.createElement('canvas');
    if (params.get('webgl') !== '1' && probe.getContext('webgl2')) return 2;
    return probe.getContext('webgl') || probe.getContext('experimental-webgl') ? 1 : 0;
  }

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    fail('This browser cannot run WebAssembly, which Vorlen needs. Please open it in a current browser.');
    return;
  }
  if (webglVersion() === 0) {
    fail('This browser offers no WebGL, which Vorlen needs to draw. Turn on hardware acceleration ' +
         'or open it in a current browser.');
    return;
  }

  // The service worker's precache would share the network with the page's own downloads: it is
  // registered once the page has what it fetches, after the first frame.
  function registerWorker() {
    if ('serviceWorker' in navigator && location.protocol !== 'file:') {
      navigator.serviceWorker.register(build.serviceWorker).catch((e) => console.warn('service worker: ' + e));
    }
  }

  // --- progress over everything fetched before the first frame
  const sizes = {};
  const received = {};
  function showProgress() {
    let total = 0, done = 0;
    for (const name in sizes) {
      total += sizes[name];
      done += Math.min(received[name] || 0, sizes[name]);
    }
    progressBar.style.width = (total ? Math.round(100 * done / total) : 0) + '%';
  }
  async function fetchChecked(url) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(url + ': HTTP ' + response.status);
    return response;
  }
  // The answer to `url` with its body counted into the progress bar as it arrives.
  async function fetchCounted(url, size, type) {
    sizes[url] = size;
    const response = await fetchChecked(url);
    if (!response.body || typeof TransformStream !== 'function') return response;
    let length = 0;
    const counted = response.body.pipeThrough(new TransformStream({
      transform(chunk, controller) {
        length += chunk.length;
        received[url] = length;
        showProgress();
        controller.enqueue(chunk);
      },
    }));
    return new Response(counted, {headers: {'Content-Type': type || response.headers.get('Content-Type') || ''}});
  }
  // The bar shows what the first frame waits for, so only that is counted.
  async function fetchBytes(url, size, shown) {
    const bytes = new Uint8Array(await (shown ? await fetchCounted(url, size) : await fetchChecked(url)).arrayBuffer());
    if (shown) {
      received[url] = bytes.length;
      showProgress();
    }
    return bytes;
  }
  // The program compiles while its wasm arrives, beside the resource packages' downloads.
  function compileProgram() {
    return fetchCounted(build.wasm, build.wasmSize, 'application/wasm').then((response) =>
      WebAssembly.compileStreaming ? WebAssembly.compileStreaming(response)
        : response.arrayBuffer().then((bytes) => WebAssembly.compile(bytes)));
  }
  // The resource folders the program will ask for, named by the program's own rule in a module of
  // its own that arrives long before the program: what the splash draws from them is fetched beside
  // the program. Where the module cannot run, the program's request fetches them after it.
  async function fetchFoldersAhead() {
    const response = fetchChecked(build.folders);
    // Its C library's one way out, should it ever abort.
    const imports = {wasi_snapshot_preview1: {proc_exit: (code) => {
      throw new Error('the module stopped (' + code + ')');
    }}};
    const {instance} = WebAssembly.instantiateStreaming ? await WebAssembly.instantiateStreaming(response, imports)
      : await WebAssembly.instantiate(await (await response).arrayBuffer(), imports);
    const exports = instance.exports;
    if (exports._initialize) exports._initialize();
    const [w, h] = drawableSize();
    const text = new Uint8Array(exports.memory.buffer, exports.vorlen_resource_folders(w, h));
    const folders = new TextDecoder().decode(text.subarray(0, text.indexOf(0))).split(',');
    for (const folder of folders) {
      if (build.buckets[folder]) fetchPackage(build.buckets[folder], true);
    }
  }
  // One download per package, whoever asks first; its loader script comes beside its data, so
  // that unpacking it waits for no other request.
  const packageFetches = {};
  function fetchPackage(p, shown = false) {
    if (!packageFetches[p.data]) {
      packageFetches[p.data] = fetchBytes(p.data, p.size, shown);
      packageFetches[p.data].catch(() => {});  // reported by whoever waits for it
      preloadScript(p.loader);
    }
    return packageFetches[p.data];
  }
  function preloadScript(src) {
    if (document.querySelector('link[rel="preload"][href="' + src + '"]')) return;
    const link = document.createElement('link');
    link.rel = 'preload';
    link.as = 'script';
    link.href = src;
    document.head.appendChild(link);
  }
  function loadScript(src) {
    return new Promise((resolve, reject) => {
      const s = document.createElement('script');
      s.src = src;
      s.onload = resolve;
      s.onerror = () => reject(new Error('cannot load ' + src));
      document.head.appendChild(s);
    });
  }

  // --- the drawable area the frame is chosen from: the canvas in device pixels, or size=WxH
  function drawableSize() {
    const size = /^(\d+)x(\d+)$/.exec(params.get('size') || '');
    if (size) return [Number(size[1]), Number(size[2])];
    const rect = canvas.getBoundingClientRect();
    const ratio = window.devicePixelRatio || 1;
    return [Math.round(rect.width * ratio), Math.round(rect.height * ratio)];
  }

  // Program arguments from the URL, as the desktop's command line takes them.
  function programArguments(dataFolder) {
    const args = ['--resources', '/resources', '--data-dir', dataFolder];
    const [w, h] = drawableSize();
    args.push('--size', w + 'x' + h);
    if (/^\d+$/.test(params.get('seed') || '')) args.push('--seed', params.get('seed'));
    if (['auto', 'silent'].includes(params.get('host'))) args.push('--host', params.get('host'));
    if (params.get('clock') === 'simulated') args.push('--headless');
    // The figures of stats(); on the simulated clock frames are drawn only for the page.
    else args.push('--stats');
    if (params.get('trace') === '1') args.push('--trace');
    return args;
  }

  // A storage namespace of its own, or null for a name that is not a safe folder name: such a
  // link must not write into the player's own saves.
  function dataName() {
    const name = params.has('data') ? params.get('data') : 'default';
    return /^[A-Za-z0-9_-]{1,64}$/.test(name) ? name : null;
  }

  async function start() {
    const name = dataName();
    if (name === null) {
      fail('The save name in this address (data=' + params.get('data') + ') is not allowed: use 1 to 64 ' +
           'letters, digits, "-" or "_". Nothing was loaded or saved.');
      return;
    }
    const owner = await claimSave(name);
    let firstFrame;
    const ready = new Promise((resolve) => (firstFrame = resolve));
    const program = compileProgram();
    fetchFoldersAhead().catch((e) => console.warn('resource folders ahead of the program: ' + e.message));
    const moduleArg = {
      canvas: canvas,
      noInitialRun: true,
      print: (line) => {
        logLines.push(line);
        console.log(line);
      },
      printErr: (line) => {
        logLines.push(line);
        console.warn(line);
      },
      locateFile: (name) => build.files[name] || name,
      instantiateWasm: (imports, receive) => {
        program.then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)))
          .catch((e) => fail('The game could not start: ' + e.message));
        return {};
      },
      vorlenFirstFrame: () => firstFrame(),
    };
    await loadScript(build.program);
    const Module = await window.createVorlen(moduleArg);
    Module.vorlenFail = (text) => fail('The game could not start: ' + text + '. Reload the page to try again.');
    Module.vorlenLoadResources = (folders) => loadResources(Module, folders);
    Module.vorlenKeepOffline = keepOffline;
    owner.handOver = () => Module.vorlenStorage.handOver();

    // Nothing may write before the saves are loaded: the load would drop what was written.
    const dataFolder = await new Promise((resolve) => Module.vorlenStorage.mount(name, resolve));
    Module.vorlenStorage.askPersistence();

    window.vorlen = makeAutomation(Module, ready);
    Module.callMain(programArguments(dataFolder));
    await ready;
    loading.classList.add('gone');
    loadLater(Module);
  }

  // The bucket packages the program asked for: what the splash draws is fetched and unpacked before
  // the program starts. What it leaves for the game screen and for later is named pending, so the
  // program finds it by name and waits for it. On the simulated clock a script's frames outrun any
  // download, so everything comes first there.
  async function loadResources(Module, folders) {
    const eager = params.get('clock') === 'simulated';
    const chosen = folders.map((folder) => {
      const p = build.buckets[folder];
      if (!p) throw new Error('no resources for "' + folder + '"');
      return {folder, p};
    });
    const wanted = chosen.flatMap(({p}) => (eager ? [p, p.screen, p.later] : [p]).filter(Boolean));
    const packages = await Promise.all(wanted.map((p) => fetchPackage(p, true).then((bytes) => ({p, bytes}))));
    if (!eager) markPending(chosen);
    await unpack(Module, packages);
    Module.vorlenResourcesOnTheWay = () => pendingFiles.size > 0;
    Module.vorlenSceneFilesOnTheWay = () => !screenStage.done;
    Module.vorlenResourcePending = (path) => pendingFiles.has(path);
    Module.vorlenResourceArrival = (path) => pendingFiles.get(path) || null;
  }

  // The packager's loaders take the bytes fetched here instead of fetching them again; they
  // find the program under the name they were packaged for.
  async function unpack(Module, packages) {
    const fetched = {};
    for (const {p, bytes} of packages) fetched[p.data] = bytes.buffer;
    Module.getPreloadedPackage = (name) => fetched[name];
    window.VorlenModule = Module;
    let left = 0;
    let allIn = null;
    const filesIn = new Promise((resolve) => (allIn = resolve));
    Module.monitorRunDependencies = (count) => {
      left = count;
      if (count === 0) allIn();
    };
    await Promise.all(packages.map(({p}) => loadScript(p.loader)));
    if (left !== 0) await filesIn;
  }

  // --- after the first frame: the game screen's packages (every file it reads when it opens; the
  // splash stays until they are in), then the packages of what only the game screen's preloads and
  // the sound wait for (the end panel's characters, the music), smallest first (the music is wanted
  // when the game screen opens, the characters only at a game's end).
  const pendingFiles = new Map();  // full path -> the promise of its package's arrival
  let screenStage = {packages: [], done: true};
  let laterStages = [];
  function pendingStage(entries) {
    let arrived;
    const arrival = new Promise((resolve) => (arrived = resolve));
    const paths = entries.flatMap(({folder, p}) => p.files.map((name) => '/resources/' + folder + '/' + name));
    for (const path of paths) pendingFiles.set(path, arrival);
    return {packages: entries, paths, arrived, done: false};
  }
  function markPending(chosen) {
    // The game screen's packages come in together, so that no picture is read from one folder
    // while its sharper copy is still on its way.
    const screen = chosen.filter(({p}) => p.screen).map(({folder, p}) => ({folder, p: p.screen}));
    screenStage = screen.length ? pendingStage(screen) : {packages: [], done: true};
    laterStages = chosen.filter(({p}) => p.later).map(({folder, p}) => pendingStage([{folder, p: p.later}]))
      .sort((a, b) => a.packages[0].p.size - b.packages[0].p.size);
  }
  // Whatever of a stage arrives is unpacked; whoever wants a file that did not now fails as for any
  // missing file, and the log names the package.
  async function loadStage(Module, stage) {
    const failed = (p, e) => {
      const line = 'resources: ' + p.data + ' could not be loaded: ' + e.message;
      logLines.push(line);
      console.warn(line);
    };
    const results = await Promise.allSettled(stage.packages.map(({p}) => fetchPackage(p)));
    const fetched = [];
    results.forEach((result, i) => {
      const p = stage.packages[i].p;
      if (result.status === 'fulfilled') fetched.push({p, bytes: result.value});
      else failed(p, result.reason);
    });
    try {
      await unpack(Module, fetched);
    } catch (e) {
      for (const {p} of fetched) failed(p, e);
    }
    for (const path of stage.paths) pendingFiles.delete(path);
    stage.done = true;
    stage.arrived();
  }
  async function loadLater(Module) {
    const stages = [screenStage, ...laterStages].filter((stage) => !stage.done);
    for (const stage of stages) await loadStage(Module, stage);
    if (stages.length) Module.ccall('vorlen_resources_in', null, [], []);
    registerWorker();
  }

  // --- offline: the service worker keeps the resource folders any frame of this device can need
  let offlineKept = null;
  const offline = new Promise((resolve) => (offlineKept = resolve));
  function keepOffline(folders) {
    if (!('serviceWorker' in navigator) || location.protocol === 'file:') return;
    navigator.serviceWorker.addEventListener('message', (event) => {
      if (event.data && event.data.kept) offlineKept();
    });
    navigator.serviceWorker.ready.then((registration) => registration.active.postMessage({buckets: folders}));
  }

  // --- one tab owns a save at a time (Web Locks); another tab of the same save waits and offers
  // to continue there, which asks the owner to write everything and let go.
  const takeOverFlag = 'vorlen-take-over';
  // Session storage throws where the browser keeps no site data; the flag is then never set.
  function sessionFlag(value) {
    try {
      if (value === undefined) {
        const flag = sessionStorage.getItem(takeOverFlag);
        sessionStorage.removeItem(takeOverFlag);
        return flag;
      }
      sessionStorage.setItem(takeOverFlag, value);
    } catch (e) {
      console.warn('session storage: ' + e);
    }
    return null;
  }
  function holdLock(key, options) {
    return new Promise((granted) => {
      navigator.locks.request(key, options, (lock) => {
        if (!lock) return granted(null);
        return new Promise((release) => granted(release));
      }).catch((e) => {
        console.warn('save lock: ' + e);
        granted(() => {});
      });
    });
  }
  function showElsewhere(text, onContinue) {
    const panel = document.getElementById('elsewhere');
    panel.querySelector('p').textContent = text;
    const button = panel.querySelector('button');
    button.hidden = !onContinue;
    button.onclick = onContinue;
    panel.hidden = false;
  }
  async function claimSave(name) {
    const owner = {handOver: null};
    if (!navigator.locks || typeof BroadcastChannel !== 'function') {
      logLines.push('storage: this browser cannot tell other tabs of the game apart; keep it open in one tab');
      return owner;
    }
    const key = 'vorlen-save-' + name;
    const channel = new BroadcastChannel(key);
    const takingOver = sessionFlag() === key;
    let release = takingOver ? null : await holdLock(key, {ifAvailable: true});
    // A reload's own page before may still be letting go.
    if (!release && !takingOver) {
      await new Promise((resolve) => setTimeout(resolve, 500));
      release = await holdLock(key, {ifAvailable: true});
    }
    if (!release) {
      if (!takingOver) {
        await new Promise((resolve) => showElsewhere('Vorlen is open in another tab.', resolve));
      }
      showElsewhere('Vorlen is saving in the other tab…', null);
      channel.postMessage({take: true});
      release = await holdLock(key, {});
      document.getElementById('elsewhere').hidden = true;
    }
    channel.onmessage = async (event) => {
      if (!event.data || !event.data.take) return;
      channel.onmessage = null;
      if (owner.handOver) await owner.handOver();
      showElsewhere('Vorlen is now open in another tab.', () => {
        sessionFlag(key);
        location.reload();
      });
      release();
    };
    return owner;
  }

  // --- window.vorlen: play scripts, dumps, screenshots, log and stats from the page
  function makeAutomation(Module, ready) {
    const kept = {};
    const pending = {};
    let nextRun = 1;
    Module.vorlenKeep = (name, kind, bytes) => {
      kept[name] = kind === 'png' ? pngDataUrl(bytes) : new TextDecoder().decode(bytes);
    };
    Module.vorlenScriptDone = (id, error) => {
      const p = pending[id];
      delete pending[id];
      if (!p) return;
      if (error) p.reject(new Error(error));
      else p.resolve();
    };
    const callString = (name) => {
      const pointer = Module.ccall(name, 'number', [], []);
      const text = Module.UTF8ToString(pointer);
      Module._free(pointer);
      return text;
    };
    return {
      ready: ready,
      run: (text) => new Promise((resolve, reject) => {
        const id = nextRun++;
        pending[id] = {resolve, reject};
        Module.ccall('vorlen_run_script', null, ['string', 'number'], [String(text), id]);
      }),
      files: () => Object.assign({}, kept),
      dump: () => JSON.parse(callString('vorlen_dump')),
      log: () => logLines.slice(),
      lastShare: () => (Module.vorlenLastShare ? Object.assign({}, Module.vorlenLastShare) : null),
      screenshot: () => {
        const pointer = Module.ccall('vorlen_screenshot', 'number', [], []);
        const size = Module.HEAPU32[pointer >> 2];
        const bytes = Module.HEAPU8.slice(pointer + 4, pointer + 4 + size);
        Module._free(pointer);
        return pngDataUrl(bytes);
      },
      stats: () => {
        const figures = {};
        for (const part of callString('vorlen_stats').split(' ').slice(1)) {
          const [key, value] = part.split('=');
          figures[key] = Number(value);
        }
        return figures;
      },
      // Beyond the contract, for the page's own tests: the drawing and sound the browser gave.
      webglVersion: () => Module.ccall('vorlen_webgl_version', 'number', [], []),
      audioState: () => (Module.vorlenAudio.context ? Module.vorlenAudio.context.state : 'none'),
      musicPlaying: () => !!(Module.vorlenAudio.music && Module.vorlenAudio.music.source),
      saved: () => Module.vorlenStorage.idle(),
      resourcesPending: () => pendingFiles.size,
      offlineReady: () => offline,
    };
  }

  function pngDataUrl(bytes) {
    let binary = '';
    for (let i = 0; i < bytes.length; i += 0x8000) {
      binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return 'data:image/png;base64,' + btoa(binary);
  }

  start().catch((e) => {
    console.error(e);
    fail('The game could not start: ' + e.message + '. Reload the page to try again.');
  });
})();
