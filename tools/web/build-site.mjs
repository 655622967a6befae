// build-site.mjs: assembles the browser site from the program the browser build linked, the
// resource buckets and the page files in web/. Built files get content-hashed names, so an old
// program never meets a new loader; the service worker's cache is named after the build.
// node tools/web/build-site.mjs --program DIR/vorlen.js --folders DIR/vorlen-folders.wasm
//   --resources resources --web web
//   --packager /usr/share/emscripten/tools/file_packager.py --work DIR --out DIR/site
import {createHash} from 'node:crypto';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const args = {};
for (let i = 2; i < process.argv.length; i += 2) args[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
for (const key of ['program', 'folders', 'resources', 'web', 'packager', 'work', 'out']) {
  if (!args[key]) {
    console.error(`build-site: --${key} is missing`);
    process.exit(2);
  }
}
const buckets = ['sd', 'hd', 'xl', 'xxl', 'xxxl', 'common'];

fs.rmSync(args.out, {recursive: true, force: true});
fs.mkdirSync(args.out, {recursive: true});
fs.mkdirSync(args.work, {recursive: true});

const hashOf = (bytes) => createHash('sha256').update(bytes).digest('hex').slice(0, 12);
const written = [];  // every file of the site, for the service worker

// Copies `file` into the site as NAME.HASH.EXT and returns the new name.
function hashed(file, name = path.basename(file)) {
  const bytes = fs.readFileSync(file);
  const ext = path.extname(name);
  const target = `${path.basename(name, ext)}.${hashOf(bytes)}${ext}`;
  fs.writeFileSync(path.join(args.out, target), bytes);
  written.push(target);
  return target;
}

function plain(file, name = path.basename(file), bytes = fs.readFileSync(file)) {
  fs.writeFileSync(path.join(args.out, name), bytes);
  written.push(name);
  return name;
}

// The program: its wasm first, since the JavaScript names it.
const programDir = path.dirname(args.program);
const wasmName = path.basename(args.program, '.js') + '.wasm';
const wasm = hashed(path.join(programDir, wasmName));
const program = hashed(args.program);
// The program's choice of resource folders, run by the page before the program has arrived.
const folders = hashed(args.folders);

// Three packages per bucket, each a data file and the packager's loader, which looks its data file
// up through locateFile (so under the hashed name): what the splash draws, the only one fetched
// before the first frame; what the game screen reads when it opens, fetched while the splash
// shows; and what only comes later (the end panel's characters, the music), waited for by the
// game screen's preloads. The packager runs in the work folder so that its loaders name nothing
// but the data file.
const SPLASH = new Set(['splash_background.png', 'splash_logo.png', 'News-Gothic-MT-original-export.fnt',
                        'News-Gothic-MT-original-export.png']);
const LATER = new Set(['dood-crazy.png', 'dood-happy.png', 'dood-sad.png', 'doodle.mp3', 'sonar.mp3']);
const packages = {};
const files = {[wasmName]: wasm};
function pack(name, folder, names) {
  const data = `${name}.data`;
  const loader = `${name}.js`;
  // The packager splits SOURCE@TARGET at a single "@"; one in a name is written "@@".
  const at = (text) => text.replaceAll('@', '@@');
  const preload = names.map((n) => `${at(path.join(args.resources, folder, n))}@${at(`/resources/${folder}/${n}`)}`);
  execFileSync('python3', [args.packager, data, '--preload', ...preload, `--js-output=${loader}`,
                           '--export-name=VorlenModule', '--no-node'],
               {cwd: args.work, stdio: ['ignore', 'ignore', 'pipe']});
  const dataName = hashed(path.join(args.work, data));
  files[data] = dataName;
  return {data: dataName, size: fs.statSync(path.join(args.work, data)).size,
          loader: hashed(path.join(args.work, loader)), files: names};
}
for (const bucket of buckets) {
  const names = fs.readdirSync(path.join(args.resources, bucket)).sort();
  const splash = names.filter((n) => SPLASH.has(n));
  const screen = names.filter((n) => !SPLASH.has(n) && !LATER.has(n));
  const later = names.filter((n) => LATER.has(n));
  packages[bucket] = pack(bucket, bucket, splash);
  if (screen.length) packages[bucket].screen = pack(`${bucket}-screen`, bucket, screen);
  if (later.length) packages[bucket].later = pack(`${bucket}-later`, bucket, later);
}

const css = hashed(path.join(args.web, 'vorlen.css'));
const loader = hashed(path.join(args.web, 'loader.js'));
const icons = {};
for (const size of [192, 512]) icons[size] = hashed(path.join(args.work, `icon-${size}.png`), `icon-${size}.png`);

const manifest = JSON.parse(fs.readFileSync(path.join(args.web, 'manifest.webmanifest'), 'utf8'));
manifest.icons = [192, 512].map((size) => ({src: icons[size], sizes: `${size}x${size}`, type: 'image/png',
                                            purpose: 'any'}));
plain(null, 'manifest.webmanifest', JSON.stringify(manifest, null, 2) + '\n');

// The build's own name: every hashed file name together.
const version = hashOf(Buffer.from(written.slice().sort().join('\n')));
const build = {version, program, wasm, wasmSize: fs.statSync(path.join(programDir, wasmName)).size, folders, files,
               buckets: packages, serviceWorker: 'service-worker.js'};
// What every first frame needs is asked for as the page arrives, beside the loader rather than
// after it: the program, the module that names its resource folders and "common"'s package of what
// the splash draws. The loader's own requests for them (fetch and script) take these answers.
const preloads = [[folders, 'fetch'], [wasm, 'fetch'], [program, 'script'], [packages.common.data, 'fetch'],
                  [packages.common.loader, 'script']]
  .map(([href, as]) => `<link rel="preload" href="${href}" as="${as}"${as === 'fetch' ? ' crossorigin' : ''}>`).join('\n');
const page = fs.readFileSync(path.join(args.web, 'index.html'), 'utf8')
  .replaceAll('@CSS@', css).replaceAll('@LOADER@', loader).replaceAll('@ICON_192@', icons[192])
  .replaceAll('@PRELOADS@', preloads).replaceAll('@BUILD@', JSON.stringify(build));
if (/@[A-Z_0-9]+@/.test(page)) {
  console.error('build-site: index.html has a placeholder left: ' + page.match(/@[A-Z_0-9]+@/)[0]);
  process.exit(1);
}
plain(null, 'index.html', page);

// What every start needs is cached at install; the bucket packages are cached when the page
// names the ones its device can need, and again by each new version before it takes over.
const packageFiles = (p) => (p ? [p.data, p.loader] : []);
const precache = ['./', 'index.html', 'manifest.webmanifest', css, loader, program, wasm, folders, icons[192], icons[512],
                  ...packageFiles(packages.common), ...packageFiles(packages.common.screen),
                  ...packageFiles(packages.common.later)];
const worker = fs.readFileSync(path.join(args.web, 'service-worker.js'), 'utf8')
  .replace('@VERSION@', version).replace('@PRECACHE@', JSON.stringify(precache))
  .replace('@BUCKETS@', JSON.stringify(packages));
plain(null, 'service-worker.js', worker);

// Compressed once here rather than on every request: a brotli and a gzip copy beside each file
// that shrinks (PNG does not), which the server sends to the clients that take them.
let compressed = 0;
for (const name of written) {
  if (path.extname(name) === '.png') continue;
  const file = path.join(args.out, name);
  const bytes = fs.readFileSync(file);
  const copies = {
    '.br': zlib.brotliCompressSync(bytes, {params: {[zlib.constants.BROTLI_PARAM_QUALITY]: 11,
                                                   [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length}}),
    '.gz': zlib.gzipSync(bytes, {level: 9}),
  };
  for (const [suffix, copy] of Object.entries(copies)) {
    if (copy.length >= bytes.length) continue;
    fs.writeFileSync(file + suffix, copy);
    ++compressed;
  }
}
console.log(`build-site: ${args.out} (build ${version}, ${written.length} files, ${compressed} compressed copies)`);
