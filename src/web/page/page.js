// The page around the game's canvas: it checks for WebGL 2, starts the game,
// and does for it what only a page can: the phone's back button, a turned
// phone, the full screen, the screen kept on, and a grown-up's yes before an
// address leaves the game.
'use strict';

(function () {
  const byId = (id) => document.getElementById(id);
  const note = byId('note');
  const upright = matchMedia('(orientation: portrait) and (pointer: coarse)');
  let started = false;

  function show(id, on) { byId(id).classList.toggle('shown', on); }

  function showProblem(text) {
    byId('note-text').textContent = text;
    note.classList.remove('gone');
    byId('canvas').style.display = 'none';
  }

  // ---- What the game calls (web/WebPage.cpp) ----
  let wakeLock = null;
  let wantAwake = false;
  async function holdWakeLock() {
    if (!wantAwake || wakeLock || !navigator.wakeLock || document.visibilityState !== 'visible') return;
    try {
      wakeLock = await navigator.wakeLock.request('screen');
      wakeLock.addEventListener('release', () => { wakeLock = null; });
    } catch (e) {
      wakeLock = null;  // refused (battery saver, no permission): the screen may dim
    }
  }
  document.addEventListener('visibilitychange', holdWakeLock);

  // The game has already asked its grown-up question before it hands an
  // address out; a browser opens a new tab only from a tap of its own, so
  // the page asks once more, plainly, for that tap.
  let gateAddress = null;
  function openAddress(address) {
    gateAddress = address;
    let host = address;
    try { host = new URL(address).host; } catch (e) { /* shown as it is */ }
    byId('gate-where').textContent = 'Open ' + host + ' in a new tab?';
    show('gate', true);
  }
  function closeGate() {
    gateAddress = null;
    show('gate', false);
  }
  byId('gate-open').addEventListener('click', () => {
    if (gateAddress) window.open(gateAddress, '_blank', 'noopener,noreferrer');
    closeGate();
  });
  byId('gate-cancel').addEventListener('click', closeGate);
  const gateShown = () => gateAddress !== null;
  // Escape on a keyboard closes the page's question as "Back to the game"
  // does, and goes no further: the game behind it hears neither half.
  let escapeTaken = false;
  addEventListener('keydown', (e) => {
    if (e.key !== 'Escape' || !gateShown()) return;
    escapeTaken = true;
    closeGate();
    e.preventDefault();
    e.stopPropagation();
  }, true);
  addEventListener('keyup', (e) => {
    if (e.key !== 'Escape' || !escapeTaken) return;
    escapeTaken = false;
    e.preventDefault();
    e.stopPropagation();
  }, true);

  window.funparkPage = {
    showProblem: showProblem,
    gameStarted() {
      started = true;
      window.Module._funpark_web_pause(4, upright.matches ? 1 : 0);
    },
    firstPicture() {
      note.classList.add('gone');
      window.funparkFirstPictureMs = performance.now();
      keepForOffline();
    },
    gameOver() {
      show('bye', true);
      wantAwake = false;
      if (wakeLock) wakeLock.release();
    },
    keepAwake(on) {
      wantAwake = !!on;
      if (wantAwake) holdWakeLock();
      else if (wakeLock) wakeLock.release();
    },
    openAddress: openAddress,
  };
  byId('again').addEventListener('click', () => location.reload());

  // ---- Offline: the whole game kept by the browser (sw.js) ----
  // Asked for once the first picture shows, when the browser's own cache
  // holds the game's files, so the worker's copy costs no second download.
  // A new build that the worker finds is fetched while this one plays; as
  // this page has all it needs by then, the new build takes over, and the
  // next start runs it.
  function keepForOffline() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    const whenInstalled = (worker) => {
      if (!worker) return;
      const tell = () => { if (worker.state === 'installed') worker.postMessage('funpark-loaded'); };
      worker.addEventListener('statechange', tell);
      tell();
    };
    navigator.serviceWorker.register('sw.js', {updateViaCache: 'none'}).then((registration) => {
      whenInstalled(registration.waiting || registration.installing);
      registration.addEventListener('updatefound', () => whenInstalled(registration.installing));
    }).catch((error) => console.log('offline start not available: ' + error));
  }

  // ---- No WebGL 2: a plain page that says so ----
  let gl = null;
  try { gl = document.createElement('canvas').getContext('webgl2'); } catch (e) { gl = null; }
  if (!gl) {
    showProblem('funpark needs WebGL 2, which this browser does not offer (or has switched off). ' +
                'A current Chrome, Firefox, Safari or Edge plays it.');
    return;
  }
  const lose = gl.getExtension('WEBGL_lose_context');
  if (lose) lose.loseContext();

  // ---- The game ----
  // The address's query becomes the game's options: ?scene=Main_Menu_Scene.
  const args = [];
  for (const [key, value] of new URLSearchParams(location.search)) {
    if (key === 'scene' || key === 'fps') args.push('--' + key, value);
  }
  const game = window.Module = {
    canvas: byId('canvas'),
    arguments: args,
    print: (text) => console.log(text),
    printErr: (text) => (text.startsWith('error: ') ? console.error(text) : console.log(text)),
    onAbort: (what) => showProblem('funpark stopped: ' + what),
  };
  upright.addEventListener('change', (e) => { if (started) game._funpark_web_pause(4, e.matches ? 1 : 0); });

  // The phone's back button walks back in the page's history: one step is
  // kept in hand and each back press becomes the game's Escape, or closes
  // the page's own question when that is in front.
  history.pushState({funpark: true}, '');
  addEventListener('popstate', () => {
    if (gateShown()) closeGate();
    else if (started) game._funpark_web_back();
    history.pushState({funpark: true}, '');
  });

  // On a phone the first tap also takes the whole screen, turned sideways.
  let wholeScreen = false;
  document.addEventListener('touchend', () => {
    if (wholeScreen || !document.fullscreenEnabled || !matchMedia('(pointer: coarse)').matches) return;
    wholeScreen = true;
    document.documentElement.requestFullscreen({navigationUI: 'hide'})
      .then(() => (screen.orientation && screen.orientation.lock ? screen.orientation.lock('landscape') : null))
      .catch(() => {});
  }, {capture: true, passive: true});

  // Nothing in the page is selected, zoomed or scrolled by a finger.
  for (const type of ['gesturestart', 'dblclick', 'contextmenu']) {
    document.addEventListener(type, (e) => e.preventDefault(), {passive: false});
  }
  document.addEventListener('touchmove', (e) => { if (e.cancelable) e.preventDefault(); }, {passive: false});

  const script = document.createElement('script');
  script.src = 'funpark.js';
  script.onerror = () => showProblem('funpark could not be loaded; check the connection and reload the page.');
  document.body.appendChild(script);
})();
