// WebPage.js: what the web backend asks of the page: the settings folder kept in IndexedDB, the
// browser's back navigation, the safe area's insets, the screen kept awake, and the state hook
// tests read.
mergeInto(LibraryManager.library, {
  $QuenlarStore: {
    saving: false,
    again: false,
    saves: 0,
    save: function() {
      var s = QuenlarStore;
      if (s.saving) { s.again = true; return; }
      s.saving = true;
      // One IndexedDB transaction writes every changed file of the folder.
      FS.syncfs(false, function(error) {
        s.saving = false;
        if (error) err('WebStorage: cannot write IndexedDB: ' + error);
        else s.saves++;
        if (s.again) { s.again = false; s.save(); }
      });
    },
  },

  // Mounts the folder on IndexedDB and reads back what was stored; calls
  // quenlar_storage_loaded(1) when done, (0) when the browser keeps no IndexedDB (a private
  // window, say): the folder then lives in memory for this visit.
  quenlar_storage_mount__deps: ['$QuenlarStore', '$IDBFS'],
  quenlar_storage_mount: function(pathPtr) {
    var path = UTF8ToString(pathPtr);
    // The store refuses a folder others may write to, as on the desktop.
    try { FS.mkdirTree(path, 448 /* 0700 */); } catch (e) {}
    try {
      FS.mount(IDBFS, {}, path);
      FS.chmod(path, 448);
    } catch (e) {
      err('WebStorage: no IndexedDB (' + e + '); progress lasts this visit only');
      setTimeout(function() { _quenlar_storage_loaded(0); }, 0);
      return;
    }
    FS.syncfs(true, function(error) {
      if (error) err('WebStorage: cannot read IndexedDB: ' + error);
      _quenlar_storage_loaded(error ? 0 : 1);
    });
  },

  quenlar_storage_save__deps: ['$QuenlarStore'],
  quenlar_storage_save: function() {
    QuenlarStore.save();
  },

  $QuenlarBack: {
    onPop: function() {
      history.pushState({quenlar: 1}, '');
      _quenlar_back_key();
    },
  },

  // The back button: the page keeps one history entry of its own above the page itself, so
  // going back stays on the page and arrives here as the back key.
  quenlar_page_install_back__deps: ['$QuenlarBack'],
  quenlar_page_install_back: function() {
    history.pushState({quenlar: 1}, '');
    window.addEventListener('popstate', QuenlarBack.onPop);
  },

  // The game ended (the back key on the title screen): the page goes back past its own entry to
  // the page before it, as the phone's back leaves the app. Opened with nothing before it, the
  // page stays and offers to start again.
  quenlar_page_leave__deps: ['$QuenlarBack'],
  quenlar_page_leave: function() {
    window.removeEventListener('popstate', QuenlarBack.onPop);
    history.go(-2);
    setTimeout(function() {
      var line = document.getElementById('status') || document.body.appendChild(
          Object.assign(document.createElement('div'), {id: 'status'}));
      line.textContent = 'Tap to play again';
      line.style.pointerEvents = 'auto';
      line.onclick = function() { location.reload(); };
    }, 500);
  },

  // The page's env(safe-area-inset-*) in CSS pixels (side 0 top, 1 right, 2 bottom, 3 left),
  // read from a hidden probe padded by them: 0 where the device covers no edge.
  $QuenlarSafeArea: {probe: null},
  quenlar_page_safe_inset__deps: ['$QuenlarSafeArea'],
  quenlar_page_safe_inset: function(side) {
    var s = QuenlarSafeArea;
    if (!s.probe) {
      s.probe = document.createElement('div');
      s.probe.style.cssText = 'position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;' +
          'pointer-events:none;padding:env(safe-area-inset-top,0px) ' +
          'env(safe-area-inset-right,0px) env(safe-area-inset-bottom,0px) ' +
          'env(safe-area-inset-left,0px)';
      document.body.appendChild(s.probe);
    }
    var style = getComputedStyle(s.probe);
    var sides = [style.paddingTop, style.paddingRight, style.paddingBottom, style.paddingLeft];
    return parseFloat(sides[side]) || 0;
  },


  // The screen kept on while the game asks for it. The browser lets the lock go when the page is
  // hidden; it is asked for again on return if still wanted. A refusal (no permission, an old
  // browser) only means the phone may dim.
  $QuenlarWakeLock: {
    wanted: false,
    sentinel: null,
    asking: false,
    refused: '',
    listening: false,
    update: function() {
      var w = QuenlarWakeLock;
      if (w.wanted && !w.sentinel && !w.asking && document.visibilityState === 'visible' &&
          navigator.wakeLock) {
        w.asking = true;
        navigator.wakeLock.request('screen').then(function(sentinel) {
          w.asking = false;
          w.sentinel = sentinel;
          sentinel.addEventListener('release', function() {
            if (w.sentinel === sentinel) w.sentinel = null;
          });
          if (!w.wanted) w.update();
        }, function(e) {
          w.asking = false;
          w.refused = String(e && e.name);
        });
      } else if (!w.wanted && w.sentinel) {
        var sentinel = w.sentinel;
        w.sentinel = null;
        sentinel.release();
      }
    },
  },

  quenlar_page_keep_awake__deps: ['$QuenlarWakeLock'],
  quenlar_page_keep_awake: function(on) {
    var w = QuenlarWakeLock;
    if (!w.listening) {
      w.listening = true;
      document.addEventListener('visibilitychange', w.update);
    }
    w.wanted = !!on;
    w.update();
  },

  // Mounts a data package's files (scripts/web-data.mjs): each [path, start, end] in the
  // package's bytes becomes a read-only file of the memory file system holding a view of those
  // bytes, nothing copied. Made node by node rather than through the file system's calls (open,
  // write, chmod: 30 to 50 microseconds a file when the page starts), as the packages' 330 files
  // hold up the game's start.
  $QuenlarPackage__deps: ['$FS', '$MEMFS'],
  $QuenlarPackage__postset: 'Module["quenlarMountPackage"] = QuenlarPackage.mount;',
  $QuenlarPackage: {
    mount: function(files, data) {
      var bytes = new Uint8Array(data);
      var folders = {};
      for (var i = 0; i < files.length; ++i) {
        var path = files[i][0], slash = path.lastIndexOf('/');
        var folder = path.slice(0, slash);
        if (!folders[folder]) {
          FS.mkdirTree(folder);
          folders[folder] = FS.lookupPath(folder).node;
        }
        var node = MEMFS.createNode(folders[folder], path.slice(slash + 1), 33060 /* file, 0444 */, 0);
        node.contents = bytes.subarray(files[i][1], files[i][2]);
        node.usedBytes = node.contents.length;
      }
    },
  },

  // The game has drawn: the page's own "Loading…" line goes.
  quenlar_page_drawn: function() {
    var line = document.getElementById('status');
    if (line) line.remove();
  },

  quenlar_page_install_hooks__deps: ['$QuenlarStore', '$QuenlarAudio', '$QuenlarWakeLock',
                                     '$QuenlarPackage'],
  quenlar_page_install_hooks: function() {
    window.quenlar = {
      state: function() {
        var state = JSON.parse(UTF8ToString(_quenlar_state_json()));
        state.saves = QuenlarStore.saves;
        state.saving = QuenlarStore.saving;
        state.wakeLock = {wanted: QuenlarWakeLock.wanted, held: !!QuenlarWakeLock.sentinel,
                          refused: QuenlarWakeLock.refused};
        return state;
      },
      audio: function() {
        return QuenlarAudio.report();
      },
      frameTimes: function() {
        return JSON.parse(UTF8ToString(_quenlar_frame_times_json()));
      },
    };
  },
});
